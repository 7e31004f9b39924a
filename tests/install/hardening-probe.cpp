// deb.sh builds this with the package's build flags to learn what the
// toolchain can give a program here: it has something of every kind
// hardening-check looks for, a buffer on the stack, a libc call that Fortify
// can check and a stack allocation of run-time size (the only place where
// stack clash protection shows).
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    char name[64];
    std::strcpy(name, argv[0]);
    const std::size_t size = std::strlen(name) + 4096 * static_cast<std::size_t>(argc);
    auto* page = static_cast<char*>(__builtin_alloca(size));
    std::snprintf(page, size, "%s %d", name, argc);
    std::puts(page);
    return 0;
}

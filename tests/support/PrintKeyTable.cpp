// hm_key_table: the window's controls as the shell tests need them, one a
// line in tab order, "NAME LEFT TOP WIDTH HEIGHT TAB": Edit1 (tab position 0),
// then Button<N> for every key. Places are pixels at 96 dpi from GroupBox1's
// top-left corner. tests/support/lib.sh reads it (read_key_table).
#include <cstddef>
#include <cstdio>

#include "KeyTable.h"

int main()
{
    std::printf("Edit1 %d %d %d %d 0\n", kDisplayPlace.Left, kDisplayPlace.Top, kDisplayPlace.Width,
                kDisplayPlace.Height);
    for (std::size_t i = 0; i < kKeyTable.size(); ++i) {
        const KeyRow& row = kKeyTable[i];
        std::printf("Button%d %d %d %d %d %zu\n", row.Control, row.Left, row.Top, row.Width, row.Height, i + 1);
    }
    return 0;
}

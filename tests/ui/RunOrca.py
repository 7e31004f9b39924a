#!/usr/bin/python3
"""Runs Debian's /usr/bin/orca with two changes for tests beside other users:
it starts even while some other user's (or root's) Orca runs, since it
never looks for one, and its --debug-file is written line by line, so a test
can read what it has said so far."""

import builtins
import sys

ORCA = "/usr/bin/orca"


def line_buffered_open(file, mode="r", *args, **kwargs):
    if "w" in mode and not args and "buffering" not in kwargs:
        kwargs["buffering"] = 1
    return builtins.open(file, mode, *args, **kwargs)


with builtins.open(ORCA, encoding="utf-8") as source:
    code = compile(source.read(), ORCA, "exec")
orca = {"__name__": "orca_launcher", "__file__": ORCA}
exec(code, orca)
# Orca counts every process named "orca" of this user id as another Orca;
# as root that includes other people's.
orca["otherOrcas"] = lambda: []
orca["open"] = line_buffered_open
sys.argv[0] = ORCA
sys.exit(orca["main"]())

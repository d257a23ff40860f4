"""Reads a LAMARC XML file with lamarc itself (under xvfb-run) and prints
what it parsed, in the common plain format of the interop drivers.

lamarc reads the file, shows its menu, and is asked to write its settings
back out (the ">" entry): the counts come from that file, so they are what
lamarc parsed. Any error, or any warning other than the one that the data
are too few to start from FST estimates, fails the run.

Usage: /usr/bin/python3 lamarc.py FILE"""
import os
import shutil
import sys
import tempfile

from common import fail, lamarc_counts, run

with tempfile.TemporaryDirectory() as folder:
    shutil.copy(sys.argv[1], os.path.join(folder, "infile.xml"))
    code, out = run(["xvfb-run", "-a", "lamarc", "infile.xml"], folder, ">\necho.xml\nq\n")
    for paragraph in out.split("\n\n"):
        text = " ".join(paragraph.split())
        if "rror" in text or ("Warning" in text and "FST estimates" not in text):
            fail(text)
    if code != 0 or not os.path.exists(os.path.join(folder, "echo.xml")):
        fail("lamarc ended with %d:\n%s" % (code, out[-2000:]))
    lamarc_counts(os.path.join(folder, "echo.xml"))

"""Checks that a LAMARC XML file is well-formed with xmllint --noout, which
reads the file in the encoding it declares (UTF-8 without a declaration),
then prints the counts of its data, in the common plain format of the
interop drivers. Any complaint of xmllint fails the run.

Usage: /usr/bin/python3 xmllint.py FILE"""
import os
import sys

from common import fail, lamarc_counts, run

path = os.path.abspath(sys.argv[1])
code, out = run(["xmllint", "--noout", path], os.path.dirname(path))
if code != 0 or out.strip():
    fail("xmllint: " + " ".join(out.split())[:600])
lamarc_counts(path)

"""Reads a PHYLIP gene-frequency file with PHYLIP's gendist and prints what
it parsed, in the common plain format of the interop drivers.

gendist reads `infile` in its folder and asks for options on its input:
"A" says that every allele of each locus is listed (as the writer lists
them), "Y" accepts. Success is a distance matrix in `outfile`; its size is
the number of populations gendist read.

Usage: /usr/bin/python3 gendist.py FILE"""
import os
import shutil
import subprocess
import sys
import tempfile

from common import fail, report, run

binary = next((line for line in subprocess.run(["dpkg", "-L", "phylip"], stdout=subprocess.PIPE, text=True)
               .stdout.splitlines() if line.endswith("/bin/gendist")), None)
if not binary:
    fail("no gendist binary in package phylip")
with tempfile.TemporaryDirectory() as folder:
    shutil.copy(sys.argv[1], os.path.join(folder, "infile"))
    code, out = run([binary], folder, "A\nY\n")
    if code != 0 or "ERROR" in out:
        fail("gendist ended with %d: %s" % (code, " ".join(out[out.find("ERROR"):].split()) if "ERROR" in out else out[-500:]))
    path = os.path.join(folder, "outfile")
    if not os.path.exists(path):
        fail("gendist wrote no distances")
    with open(path, encoding="latin-1") as f:
        tokens = f.read().split()
with open(sys.argv[1], encoding="latin-1") as f:
    head = f.readline().split()
if not tokens:
    fail("gendist wrote an empty matrix")
report(populations=int(tokens[0]), loci=int(head[1]) if len(head) > 1 else None)

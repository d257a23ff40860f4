"""Converts a MIGRATE microsatellite file with LAMARC's lam_conv (batch
mode, under xvfb-run) and prints what it parsed, in the common plain format
of the interop drivers.

lam_conv needs a command file that names the data type: the file's
populations are matched in order and its loci form one microsatellite
segment; the counts come from the LAMARC file lam_conv writes. lam_conv
exits with 255 even when it converts, so success is its output file and a
log without errors or warnings (the notes that recombination cannot be
estimated without segment lengths are about the command file, not the data).

Usage: /usr/bin/python3 lam_conv.py FILE"""
import os
import re
import sys
import tempfile

from common import fail, lamarc_counts, run

with open(sys.argv[1], encoding="latin-1") as f:
    head = f.readline().split()
try:
    npop, nloci = int(head[0]), int(head[1])
except (IndexError, ValueError):
    fail("the first line does not give the numbers of populations and loci")
names = "".join("<population-name>P%d</population-name>" % (i + 1) for i in range(npop))
command = """<lamarc-converter-cmd>
  <outfile>converted.xml</outfile>
  <regions><region><name>r</name><segments>
    <segment datatype="microsat"><name>loci</name><markers>%d</markers></segment>
  </segments></region></regions>
  <populations>%s</populations>
  <infiles>
    <infile format="migrate" datatype="microsat" sequence-alignment="sequential">
      <name>data.mig</name>
      <population-matching type="byList">%s</population-matching>
      <segments-matching type="single">loci</segments-matching>
    </infile>
  </infiles>
</lamarc-converter-cmd>
""" % (nloci, "".join("<population>P%d</population>" % (i + 1) for i in range(npop)), names)
with tempfile.TemporaryDirectory() as folder:
    # lam_conv 2.1.10 predates MIGRATE's "#M" line of repeat lengths: the
    # line is left out so that the rest of the file is what gets checked.
    with open(sys.argv[1], "rb") as f, open(os.path.join(folder, "data.mig"), "wb") as out:
        out.writelines(line for line in f if not line.startswith(b"#M"))
    with open(os.path.join(folder, "command.xml"), "w") as f:
        f.write(command)
    code, out = run(["xvfb-run", "-a", "lam_conv", "-b", "-c", "command.xml"], folder)
    for message in re.split(r"\n(?=\d\d:\d\d:\d\d: )", out):
        text = " ".join(message.split())
        if "No length data set" in text or "No location data set" in text:
            continue
        if "rror" in text or "arning" in text or "xception" in text:
            fail(text)
    if not os.path.exists(os.path.join(folder, "converted.xml")):
        fail("lam_conv wrote nothing (exit %d):\n%s" % (code, out[-2000:]))
    lamarc_counts(os.path.join(folder, "converted.xml"))

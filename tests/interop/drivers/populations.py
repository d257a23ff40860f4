"""Reads a GENEPOP or GENETIX file with `populations` and prints what it
parsed, in the common plain format of the interop drivers.

`populations` has no way to list what it read, so it is asked for a tree of
individuals: the tree file's header names each population with the
individuals it holds. A crash, an error message, an empty population name
or an unnamed leaf (what a misread file gives) fails the run. Then its menu
(option 5, format 3) writes the data in its own XML format, which lists
each locus's alleles as it took them (a GENETIX header's list included) and
the individuals' names: the alleles and names come from there.

Usage: /usr/bin/python3 populations.py FILE"""
import os
import re
import shutil
import sys
import tempfile
import xml.etree.ElementTree as ET

from common import fail, report, run

suffix = os.path.splitext(sys.argv[1])[1] or ".txt"
with tempfile.TemporaryDirectory() as folder:
    shutil.copy(sys.argv[1], os.path.join(folder, "data" + suffix))
    code, out = run(["populations", "data" + suffix, "-phylogeny", "ind", "-dist", "DAS", "-output", "tree.txt"],
                    folder)
    messages = [line for line in out.splitlines() if not line.startswith("DEBUG")]
    if code != 0 or any(messages) or "Erreur" in out or "not found" in out:
        fail("populations ended with %d: %s" % (code, " / ".join(messages + [l for l in out.splitlines() if "rreur" in l])))
    with open(os.path.join(folder, "tree.txt"), encoding="latin-1") as f:
        tree = f.read()
    code, out = run(["populations"], folder, "5\ndata%s\n3\nexport.xml\n0\n0\n" % suffix)
    path = os.path.join(folder, "export.xml")
    if code != 0 or not os.path.exists(path):
        fail("populations wrote no XML export (exit %d): %s" % (code, out[-500:]))
    try:
        export = ET.parse(path).getroot()
    except ET.ParseError as e:
        fail("populations' XML export does not parse: %s" % e)
# "missing" is the entry populations makes for a missing allele ("000"); an
# allele that a GENETIX header lists twice is one allele.
alleles = [len({a.get("name") for a in locus.findall("allele")} - {"missing"})
           for locus in export.find("loci").findall("locus")]
names = [i.get("name", "") for i in export.iter("individual")]
header, _, newick = tree.partition("]")
# populations quotes a name without escaping an apostrophe in it
# ("Lac_d'Annecy"): the name is all before the last two quoted fields.
groups = [m.groups() for m in (re.fullmatch(r"'(.*)' '[^']*' '([^']*)'", g.strip().rstrip("\\"))
                                for g in header.split("#G ")[1:]) if m]
if not groups:
    fail("no population in the tree header")
if any(not name for name, _ in groups):
    fail("a population has no name")
leaves = re.findall(r"[(,]([^(),:]*):", newick)
if any(not leaf.strip() for leaf in leaves):
    fail("an individual has no name")
sizes = [len(members.split()) for _, members in groups]
report(individuals=len(leaves), populations=len(groups), sizes=sizes, alleles=alleles, names=names)

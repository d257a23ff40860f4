"""What the Python interop drivers share: the common plain format, running
a program with a time limit in a folder of its own, and reading LAMARC XML
data back."""
import subprocess
import sys
import xml.etree.ElementTree as ET

LIMIT = 60  # seconds; a parser that takes longer is taken to hang


def report(individuals=None, loci=None, populations=None, sizes=None, alleles=None, missing=None, names=None):
    """Prints the counts a parser gave, in the common plain format; then the
    individuals' names in file order, each after a TAB (a name may hold
    blanks)."""
    for key, value in (("individuals", individuals), ("loci", loci), ("populations", populations),
                       ("sizes", sizes), ("alleles", alleles), ("missing", missing)):
        if value is None:
            continue
        print(key, *value) if isinstance(value, list) else print(key, value)
    if names is not None:
        print("names" + "".join("\t" + n for n in names))


def fail(message):
    sys.exit("refused: " + message)


def run(args, cwd, stdin=""):
    """Runs a program; its output (stdout and stderr) comes back as text."""
    try:
        done = subprocess.run(args, cwd=cwd, input=stdin.encode(), stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=LIMIT)
    except subprocess.TimeoutExpired:
        fail("%s did not finish within %d s" % (args[0], LIMIT))
    return done.returncode, done.stdout.decode("latin-1")


def lamarc_counts(path):
    """Counts of a LAMARC XML file: every region's markers are loci, the
    populations and individuals those of the first region."""
    # lamarc echoes names byte for byte, without an encoding declaration:
    # the bytes of a Windows-1252 name are read as lamarc read them.
    with open(path, "rb") as f:
        data = ET.fromstring(f.read().decode("latin-1")).find("data")
    if data is None:
        fail("no <data> in " + path)
    regions = data.findall("region")
    if not regions:
        fail("no region in " + path)
    loci = 0
    alleles = []
    missing = 0
    sizes = []
    names = []
    for r, region in enumerate(regions):
        markers = None
        for population in region.findall("population"):
            if r == 0:
                sizes.append(len(population.findall("individual")))
                names += [i.get("name", "").strip() for i in population.findall("individual")]
            for individual in population.findall("individual"):
                copies = [s.find("datablock").text.split() for s in individual.findall("sample")]
                if markers is None:
                    markers = len(copies[0])
                    seen = [set() for _ in range(markers)]
                for copy in copies:
                    if len(copy) != markers:
                        fail("a sample of %s has %d markers, not %d" % (individual.get("name"), len(copy), markers))
                for m in range(markers):
                    typed = [c[m] for c in copies if c[m] != "?"]
                    if len(typed) < len(copies):
                        missing += 1
                    seen[m].update(typed)
        loci += markers or 0
        alleles += [len(s) for s in seen] if markers else []
    report(individuals=sum(sizes), loci=loci, populations=len(sizes), sizes=sizes, alleles=alleles,
           missing=missing, names=names)

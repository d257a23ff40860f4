#!/usr/bin/env python3
"""How many objects a change of one header rebuilds: the .cpp files of src/ and the
*_test.cpp files of the test binary that include HEADER, directly or through other
headers (quoted includes, looked up beside the file and then in src/ and tests/, as
the build's -I does).

    bench/includers.py SOURCE-DIR src/session/program_table.h
"""
import os, re, sys
root, header = sys.argv[1], sys.argv[2]
inc = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
def resolve(name, here):
    for base in (os.path.dirname(here), os.path.join(root, 'src'), os.path.join(root, 'tests')):
        p = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(p): return p
    return None
def closure(path, seen):
    if path in seen: return
    seen.add(path)
    for n in inc.findall(open(path, errors='replace').read()):
        r = resolve(n, path)
        if r: closure(r, seen)
target = os.path.normpath(os.path.join(root, header))
for part, pat in (('src', r'\.cpp$'), ('tests', r'_test\.cpp$')):
    files = []
    for d, _, fs in os.walk(os.path.join(root, part)):
        for f in fs:
            if re.search(pat, f): files.append(os.path.join(d, f))
    if part == 'tests':
        files = [f for f in files if not re.search(r'/tests/(gui|interop|support|data)/', f)]
    hit = 0
    for f in files:
        s = set(); closure(f, s)
        if target in s: hit += 1
    print(f"{part}: {hit} of {len(files)} include {header}")

# Reads files with adegenet and prints what it parsed, in the common plain
# format of the interop drivers, one section per file:
#   == FILE
#   individuals N / loci L / populations P / sizes s1 s2 ... /
#   alleles a1 a2 ... / missing M /
#   names, a TAB before each               (or: refused: MESSAGE)
# Usage: Rscript adegenet.R REQUEST [REQUEST ...], where a REQUEST is
#   genepop:FILE, fstat:FILE, genetix:FILE or
#   structure:FILE:N_IND:N_LOC:ONEROWPERIND:COL_LAB:COL_POP:COL_OTHERS:ROW_MARKNAMES
#   (COL_OTHERS 0: none). Files are read in one R process: loading adegenet
#   takes longer than reading a file.
# Any warning is a refusal (the file made adegenet guess). Run it with
# LC_ALL=C: adegenet refuses bytes it cannot decode under a UTF-8 locale,
# and the files are Windows-1252. Each file is read from a copy with the
# suffix adegenet insists on (.gen, .dat, .gtx, .str).
options(warn = 2)
suppressPackageStartupMessages(library(adegenet))

# Digits per allele, which a user passes as ncode: the last genotype of the
# file has 4 or 6 of them.
genepop_digits <- function(file) {
  lines <- readLines(file, warn = FALSE)
  lines <- lines[nzchar(trimws(lines))]
  tokens <- strsplit(trimws(lines[length(lines)]), "[[:space:]]+")[[1]]
  as.integer(nchar(tokens[length(tokens)]) / 2)
}

read_one <- function(request) {
  kind <- request[1]
  suffix <- c(genepop = ".gen", fstat = ".dat", genetix = ".gtx", structure = ".str")[[kind]]
  copy <- tempfile(fileext = suffix)
  on.exit(unlink(copy))
  file.copy(request[2], copy)
  x <- suppressMessages(switch(kind,
    genepop = read.genepop(copy, ncode = genepop_digits(request[2]), quiet = TRUE),
    fstat = read.fstat(copy, quiet = TRUE),
    genetix = read.genetix(copy, quiet = TRUE),
    structure = read.structure(copy,
      n.ind = as.integer(request[3]), n.loc = as.integer(request[4]),
      onerowperind = as.logical(request[5]), col.lab = as.integer(request[6]),
      col.pop = as.integer(request[7]),
      col.others = if (request[8] == "0") NULL else as.integer(request[8]),
      row.marknames = as.integer(request[9]), NA.char = "-9", ask = FALSE, quiet = TRUE)))
  tab <- tab(x)
  fac <- locFac(x)
  # adegenet takes the 0 of a half-typed genotype ("098000") for an allele
  # of its own: it is a missing copy, and the genotype is not fully typed.
  missing <- 0
  nall <- integer(0)
  for (l in locNames(x)) {
    cols <- tab[, fac == l, drop = FALSE]
    zero <- grepl("^0+$", alleles(x)[[l]])
    untyped <- apply(is.na(cols), 1, any)
    if (any(zero)) untyped <- untyped | rowSums(cols[, zero, drop = FALSE], na.rm = TRUE) > 0
    missing <- missing + sum(untyped)
    nall <- c(nall, sum(!zero))
  }
  p <- as.character(pop(x))
  cat("individuals", nInd(x), "\n")
  cat("loci", nLoc(x), "\n")
  if (length(p)) {
    cat("populations", length(unique(p)), "\n")
    cat("sizes", as.vector(table(factor(p, levels = unique(p)))), "\n")
  }
  cat("alleles", nall, "\n")
  cat("missing", missing, "\n")
  # The labels adegenet gives the individuals, in file order.
  cat("names", paste0("\t", indNames(x)), "\n", sep = "")
}

for (arg in commandArgs(trailingOnly = TRUE)) {
  request <- strsplit(arg, ":", fixed = TRUE)[[1]]
  cat("==", request[2], "\n")
  tryCatch(read_one(request), error = function(e) cat("refused:", gsub("\n", " ", conditionMessage(e)), "\n"))
}

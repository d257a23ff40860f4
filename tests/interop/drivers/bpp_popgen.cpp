// Reads one GENEPOP or GENETIX file with Bio++ PopGen and prints what it
// parsed, in the common plain format of the interop drivers. An exception
// from the reader exits non-zero with its message.
//
// Usage: moltra_bpp_popgen genepop|genetix FILE
#include <Bpp/PopGen/DataSet/DataSet.h>
#include <Bpp/PopGen/DataSet/Io/Genepop/Genepop.h>
#include <Bpp/PopGen/DataSet/Io/Genetix/Genetix.h>

#include <algorithm>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <set>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: moltra_bpp_popgen genepop|genetix FILE\n";
        return 2;
    }
    const std::string kind = argv[1];
    try {
        // Bio++ reads a GENEPOP file without a final line end for ever: one
        // is added, so that what is checked is the rest of the file.
        std::ifstream file(argv[2], std::ios::binary);
        if (!file) {
            std::cerr << "cannot open " << argv[2] << "\n";
            return 1;
        }
        std::ostringstream bytes;
        bytes << file.rdbuf();
        std::string text = bytes.str();
        if (!text.empty() && text.back() != '\n') text += '\n';
        std::istringstream in(text);
        bpp::DataSet data;
        if (kind == "genepop") {
            bpp::Genepop().read(in, data);
        } else if (kind == "genetix") {
            bpp::Genetix().read(in, data);
        } else {
            std::cerr << "unknown reader " << kind << "\n";
            return 2;
        }
        const std::size_t loci = data.hasAlleleicData() ? data.getNumberOfLoci() : 0;
        std::vector<std::set<std::size_t>> alleles(loci);
        std::vector<std::size_t> sizes;
        std::vector<std::string> names;
        std::size_t individuals = 0;
        std::size_t missing = 0;
        for (std::size_t g = 0; g < data.getNumberOfGroups(); ++g) {
            const std::size_t n = data.getNumberOfIndividualsInGroup(g);
            sizes.push_back(n);
            individuals += n;
            for (std::size_t i = 0; i < n; ++i) {
                const bpp::Individual* ind = data.getIndividualAtPositionFromGroup(g, i);
                // Bio++ names a GENETIX individual by its name field followed
                // by "_", its group's number and its place in the group
                // ("F1" is "F1_2_1"): the name the file gave is the rest.
                std::string name = ind->getId();
                const std::string place = "_" + std::to_string(g + 1) + "_" + std::to_string(i + 1);
                if (kind == "genetix" && name.size() >= place.size() &&
                    name.compare(name.size() - place.size(), place.size(), place) == 0)
                    name.erase(name.size() - place.size());
                names.push_back(name);
                if (!ind->hasGenotype()) {
                    missing += loci;
                    continue;
                }
                const bpp::MultilocusGenotype& genotype = ind->getGenotype();
                for (std::size_t l = 0; l < loci; ++l) {
                    if (genotype.isMonolocusGenotypeMissing(l)) {
                        ++missing;
                        continue;
                    }
                    const std::vector<std::size_t> keys = genotype.getMonolocusGenotype(l).getAlleleIndex();
                    if (keys.size() < 2) ++missing;
                    alleles[l].insert(keys.begin(), keys.end());
                }
            }
        }
        std::cout << "individuals " << individuals << "\nloci " << loci << "\npopulations " << sizes.size()
                  << "\nsizes";
        for (std::size_t n : sizes) std::cout << ' ' << n;
        // The alleles Bio++ takes each locus to hold: those its genotypes
        // carry, or the locus's list where that names more (a GENETIX
        // header listing an allele that no genotype carries).
        std::cout << "\nalleles";
        for (std::size_t l = 0; l < loci; ++l)
            std::cout << ' ' << std::max(alleles[l].size(), data.getLocusInfoAtPosition(l).getNumberOfAlleles());
        std::cout << "\nmissing " << missing << "\nnames";
        for (const std::string& n : names) std::cout << '\t' << n;
        std::cout << "\n";
    } catch (const std::exception& e) {
        std::cerr << "Bio++ refused the file: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

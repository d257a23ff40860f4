// Reads one GENEPOP or GENETIX file with Bio++ PopGen and prints what it
// parsed, in the common plain format of the interop drivers. An exception
// from the reader exits non-zero with its message.
//
// Usage: moltra_bpp_popgen genepop|genetix FILE
#include <Bpp/PopGen/DataSet/DataSet.h>
#include <Bpp/PopGen/DataSet/Io/Genepop/Genepop.h>
#include <Bpp/PopGen/DataSet/Io/Genetix/Genetix.h>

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
        std::size_t individuals = 0;
        std::size_t missing = 0;
        for (std::size_t g = 0; g < data.getNumberOfGroups(); ++g) {
            const std::size_t n = data.getNumberOfIndividualsInGroup(g);
            sizes.push_back(n);
            individuals += n;
            for (std::size_t i = 0; i < n; ++i) {
                const bpp::Individual* ind = data.getIndividualAtPositionFromGroup(g, i);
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
        std::cout << "\nalleles";
        for (const auto& a : alleles) std::cout << ' ' << a.size();
        std::cout << "\nmissing " << missing << "\n";
    } catch (const std::exception& e) {
        std::cerr << "Bio++ refused the file: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

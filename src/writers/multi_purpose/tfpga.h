#pragma once
// TFPGA: population numbers and four-digit genotypes of allele index
// codes, an all-zero end line and a summary for the user.
namespace moltra {

class Session;


void TFPGA(Session& session);

}  // namespace moltra

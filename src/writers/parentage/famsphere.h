#pragma once
// FAMSPHERE: a parent file (mothers numbered from 1, fathers from 2001) and
// a progeny file, each under a "# " title line, and with an individual
// column an ID table for each that maps raw identifiers to those numbers.
namespace moltra {

class Session;

void Famsphere(Session& session);

}  // namespace moltra

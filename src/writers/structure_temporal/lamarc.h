#pragma once
// LAMARC: an XML data document, one region, one population element per
// population run, and per individual two samples whose microsatellite
// blocks hold the repeat counts of every locus ("?" missing).
namespace moltra {

class Session;

void Lamarc(Session& session);

}  // namespace moltra

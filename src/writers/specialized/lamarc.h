#pragma once
// LAMARC: an XML data document with one region per locus, each holding one
// population element per population run, and per individual two samples
// whose microsatellite blocks hold the locus's repeat counts ("?" missing).
// Names are escaped as XML attribute values.
namespace moltra {

class Session;

void Lamarc(Session& session);

}  // namespace moltra

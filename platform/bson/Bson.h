#pragma once
// The bson:: names the library uses, over the legacy MongoDB C++ driver, whose BSON
// classes live in namespace mongo. Include this header, never the driver's.
#include <mongo/bson/bson.h>

namespace bson {
using mongo::BSONElement;
using mongo::BSONObj;
using mongo::BSONObjBuilder;
using mongo::BSONObjIterator;
using mongo::BufBuilder;
// What the driver throws on a damaged document.
using mongo::DBException;
} // namespace bson

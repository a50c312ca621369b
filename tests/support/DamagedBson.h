#pragma once
// A BSON document whose framing is sound but whose first element has a type
// the driver does not know: every field read of it throws, as reads of a
// document damaged in transit do.

#include "bson/Bson.h"

namespace wntest {

inline bson::BSONObj damagedBson()
{
    // size 12, element type 0x7e, key "k", four payload bytes, end of object.
    static const char s_bytes[] = {12, 0, 0, 0, 0x7e, 'k', 0, 1, 2, 3, 4, 0};
    return bson::BSONObj(s_bytes);
}

} // namespace wntest

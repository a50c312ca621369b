#pragma once
// Value types of record fields. Values are shared with the trading services:
// never renumber.

namespace gqservice {

enum EKV_DATA_TYPE : int {
    KV_DATA_UNKNOWN = 0,
    KV_DATA_BOOL = 1,
    KV_DATA_INT = 2,
    KV_DATA_INT64 = 3,
    KV_DATA_DOUBLE = 4,
    KV_DATA_STRING = 5,
    KV_DATA_ENUM = 6,
    KV_DATA_IDATA = 7,
};

} // namespace gqservice

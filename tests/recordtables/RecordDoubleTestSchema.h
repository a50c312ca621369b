#pragma once
// Test kinds of the formatter's doubles, merged with the other test kinds
// (RecordModelTestSupport.h loads them all once):
// - 991: a record with a market and a code whose doubles carry the rules of
//   the doubles (3 the instrument's decimals, 4 and 5 the colours, 9 the
//   zero base), also with empty path lists, and the properties of doubles
//   (5 a time in seconds, 7 clamp, 10 spaced);
// - 636: the kind whose one field shows eight decimals in the special
//   edition;
// - the double fields of the kinds of the business cases (off-exchange funds,
//   interbank quotes and deals, interbank bonds, credit debts, bond rates).

namespace wntest {

inline const char* kRecordDoubleSchema = R"({
  "kinds": [
    {"kind": 991, "key": [99100], "fields": [
      {"id": 99100, "type": "text", "name": "编号"},
      {"id": 99101, "type": "text", "name": "市场"},
      {"id": 99102, "type": "text", "name": "代码"},
      {"id": 99110, "type": "double", "precision": 2, "name": "零基准", "properties": [1],
       "rules": {"9": [[99111]], "4": []}},
      {"id": 99111, "type": "double", "precision": 2, "name": "基准"},
      {"id": 99112, "type": "double", "precision": 2, "name": "对比基准", "rules": {"5": [[99111]]}},
      {"id": 99113, "type": "double", "precision": 2, "name": "空路径零基准", "rules": {"9": [[]]}},
      {"id": 99114, "type": "double", "precision": 2, "name": "无路径零基准", "rules": {"9": []}},
      {"id": 99115, "type": "double", "precision": 2, "name": "空路径对比", "rules": {"5": [[]]}},
      {"id": 99116, "type": "double", "precision": 3, "name": "两条路径", "rules": {"3": [[99101], [99102]]}},
      {"id": 99117, "type": "double", "precision": 3, "name": "第三路径为空", "rules": {"3": [[99101], [99102], []]}},
      {"id": 99118, "type": "double", "precision": 3, "name": "合约精度", "rules": {"3": [[99101], [99102], [99102]]}},
      {"id": 99119, "type": "double", "precision": 3, "name": "首路径为空", "rules": {"3": [[], [99102], [99102]]}},
      {"id": 99120, "type": "double", "name": "时间", "properties": [5]},
      {"id": 99121, "type": "double", "precision": 2, "name": "分隔金额", "properties": [10]},
      {"id": 99122, "type": "double", "precision": 2, "name": "非负金额", "properties": [1, 7]},
      {"id": 99123, "type": "double", "precision": 10, "name": "十位小数"}
    ]},
    {"kind": 636, "key": [63600], "fields": [
      {"id": 63600, "type": "text", "name": "编号"},
      {"id": 63611, "type": "double", "precision": 2, "name": "单位净值"},
      {"id": 63612, "type": "double", "precision": 2, "name": "累计净值"}
    ]},
    {"kind": 30095, "fields": [
      {"id": 3009516, "type": "double", "precision": 2, "name": "申购金额"},
      {"id": 3009517, "type": "double", "precision": 2, "name": "赎回金额"},
      {"id": 3009520, "type": "double", "precision": 2, "name": "年化收益率"},
      {"id": 3009521, "type": "double", "precision": 2, "name": "到期收益"}
    ]},
    {"kind": 22916, "fields": [
      {"id": 2291611, "type": "double", "precision": 4, "name": "净价"},
      {"id": 2291613, "type": "double", "precision": 4, "name": "收益率"}
    ]},
    {"kind": 22905, "fields": [
      {"id": 2290512, "type": "double", "precision": 4, "name": "成交净价"},
      {"id": 2290513, "type": "double", "precision": 2, "name": "成交金额"}
    ]},
    {"kind": 22906, "key": [2290600], "fields": [
      {"id": 2290600, "type": "text", "name": "编号"},
      {"id": 2290618, "type": "double", "precision": 2, "name": "应计利息"},
      {"id": 2290626, "type": "int", "name": "利息方式"}
    ]},
    {"kind": 13902, "fields": [
      {"id": 1390217, "type": "double", "precision": 2, "name": "未还金额"},
      {"id": 1390223, "type": "double", "precision": 2, "name": "已还金额"}
    ]},
    {"kind": 806, "fields": [
      {"id": 80612, "type": "double", "precision": 2, "name": "回购利率"}
    ]}
  ]
})";

} // namespace wntest

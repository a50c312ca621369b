#pragma once
// Test kinds of the record row and its formatter, merged with the record
// model's test kinds (RecordModelTestSupport.h loads both once):
// - 996: a record with an account and a market, whose int fields carry the
//   visibility rules 14 (the account's kind) and 2 (the market), with
//   visibility masks that hold for the six lines of the rules (4, 65536,
//   0xC5DFF, 16777216, 524288) and for chosen others;
// - 16373: the kind whose records never read the account kind of rule 14;
// - 983 > 982 > 981: a record whose fields sit two nesting levels deep, its
//   key made of the nested records' keys;
// - the kinds of the special cases (off-exchange funds and rates, bond
//   trades, times of day, agreed repurchases, interbank quotes and deals,
//   matched trades, credit debts, rate swaps);
// - a direction item whose name differs by line.

namespace wntest {

inline const char* kRecordRowSchema = R"({
  "kinds": [
    {"kind": 996, "key": [99600], "fields": [
      {"id": 99600, "type": "text", "name": "编号"},
      {"id": 99601, "type": "record", "kind": 504, "name": "资金账号"},
      {"id": 99602, "type": "text", "name": "市场"},
      {"id": 99610, "type": "int", "name": "港股通可见", "visible": [4, 65536, 16777216, 524288, 128],
       "rules": {"14": [[99601, 50401]]}},
      {"id": 99611, "type": "int", "name": "信用可见", "visible": [4, 65536, 16777216, 524288, 8],
       "rules": {"14": [[99601, 50401]]}},
      {"id": 99612, "type": "int", "name": "期权股转可见", "visible": [4, 65536, 16777216, 524288, 32, 256],
       "rules": {"14": [[99601, 50401]]}},
      {"id": 99613, "type": "int", "name": "空路径账户", "visible": [4, 65536, 16777216, 524288],
       "rules": {"14": [[]]}},
      {"id": 99614, "type": "int", "name": "无路径账户", "visible": [4, 65536, 16777216, 524288],
       "rules": {"14": []}},
      {"id": 99620, "type": "int", "name": "期货可见", "visible": [4, 65536, 16777216, 524288, 2],
       "rules": {"2": [[99602]]}},
      {"id": 99621, "type": "int", "name": "股转可见", "visible": [4, 65536, 16777216, 524288, 256],
       "rules": {"2": [[99602]]}},
      {"id": 99622, "type": "int", "name": "空路径市场", "visible": [4, 65536, 16777216, 524288],
       "rules": {"2": [[]]}},
      {"id": 99623, "type": "int", "name": "无路径市场", "visible": [4, 65536, 16777216, 524288],
       "rules": {"2": []}},
      {"id": 99624, "type": "int", "name": "账户与市场", "visible": [4, 65536, 16777216, 524288, 128],
       "rules": {"14": [[99601, 50401]], "2": [[99602]]}},
      {"id": 99630, "type": "text", "name": "文本数", "properties": [1]},
      {"id": 99631, "type": "int", "name": "非负数", "properties": [7]}
    ]},
    {"kind": 16373, "key": [1637300], "fields": [
      {"id": 1637300, "type": "text", "name": "编号"},
      {"id": 1637301, "type": "record", "kind": 504, "name": "资金账号"},
      {"id": 1637310, "type": "int", "name": "港股通可见", "visible": [4, 128], "rules": {"14": [[1637301, 50401]]}}
    ]},
    {"kind": 983, "key": [98301, 98300], "moreColumns": [98102, 98103], "fields": [
      {"id": 98300, "type": "text", "name": "外层编号"},
      {"id": 98301, "type": "record", "kind": 982, "name": "中层"}
    ]},
    {"kind": 982, "key": [98201], "fields": [
      {"id": 98200, "type": "text", "name": "中层编号"},
      {"id": 98201, "type": "record", "kind": 981, "name": "内层"}
    ]},
    {"kind": 981, "key": [98100], "fields": [
      {"id": 98100, "type": "text", "name": "内层编号"},
      {"id": 98102, "type": "int", "name": "内层数量", "properties": [1]},
      {"id": 98103, "type": "text", "name": "内层备注"}
    ]},
    {"kind": 30095, "key": [3009500], "fields": [
      {"id": 3009500, "type": "text", "name": "编号"},
      {"id": 3009509, "type": "int", "name": "状态"},
      {"id": 3009515, "type": "int", "name": "产品类型"},
      {"id": 3009525, "type": "int", "name": "期限", "properties": [1]}
    ]},
    {"kind": 30097, "key": [3009700], "fields": [
      {"id": 3009700, "type": "text", "name": "编号"},
      {"id": 3009713, "type": "int", "name": "费率"}
    ]},
    {"kind": 16371, "key": [1637100], "fields": [
      {"id": 1637100, "type": "text", "name": "编号"},
      {"id": 1637103, "type": "int", "name": "交易方式"}
    ]},
    {"kind": 16772, "key": [1677200], "fields": [
      {"id": 1677200, "type": "text", "name": "编号"},
      {"id": 1677205, "type": "int", "name": "时间"}
    ]},
    {"kind": 806, "fields": [
      {"id": 80620, "type": "int", "name": "到期续做"}
    ]},
    {"kind": 22916, "key": [2291600], "fields": [
      {"id": 2291600, "type": "text", "name": "编号"},
      {"id": 2291608, "type": "int", "name": "业务类型"},
      {"id": 2291625, "type": "int", "name": "清算速度"},
      {"id": 2291631, "type": "int", "name": "结算方式"}
    ]},
    {"kind": 22905, "key": [2290500], "fields": [
      {"id": 2290500, "type": "text", "name": "编号"},
      {"id": 2290514, "type": "int", "name": "清算速度"},
      {"id": 2290522, "type": "int", "name": "业务类型"}
    ]},
    {"kind": 16902, "key": [1690200], "fields": [
      {"id": 1690200, "type": "text", "name": "编号"},
      {"id": 1690207, "type": "int", "name": "成交时间"},
      {"id": 1690227, "type": "int", "name": "申报时间"},
      {"id": 1690236, "type": "int", "name": "确认时间"}
    ]},
    {"kind": 13902, "key": [1390200], "fields": [
      {"id": 1390200, "type": "text", "name": "编号"},
      {"id": 1390215, "type": "int", "name": "合约类型"},
      {"id": 1390218, "type": "int", "name": "未还数量"},
      {"id": 1390222, "type": "int", "name": "已还数量"}
    ]},
    {"kind": 30007, "key": [3000700], "fields": [
      {"id": 3000700, "type": "text", "name": "编号"},
      {"id": 3000732, "type": "bool", "name": "提前终止"},
      {"id": 3000733, "type": "text", "name": "终止日期"}
    ]}
  ],
  "enums": {
    "gqservice::EBondTradeType": {"1": "现券买卖", "2": "质押式回购"},
    "gqservice::EEntrustBS": {"90": {"name": "普通", "names": {"2": "期货线", "16777216": "快速线"}}}
  }
})";

} // namespace wntest

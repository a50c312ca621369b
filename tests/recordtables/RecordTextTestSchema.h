#pragma once
// Test kinds of the text and enumeration formatting, merged with the other
// test kinds (RecordModelTestSupport.h loads them all once):
// - 995: text fields of each text form (a time, bar-separated parts, both,
//   the account text, another field's text with and without a path) and
//   enumerations of the futures-close and direction rules;
// - fields added to the interbank, off-exchange and fixed-income kinds of
//   RecordRowTestSchema.h, and the interbank holding (22906) and the
//   off-exchange product (30035);
// - an enumeration of kind 867 whose item names differ by line.

namespace wntest {

inline const char* kRecordTextSchema = R"({
  "kinds": [
    {"kind": 995, "key": [99500], "fields": [
      {"id": 99500, "type": "text", "name": "编号"},
      {"id": 99501, "type": "text", "name": "时间", "properties": [0]},
      {"id": 99502, "type": "text", "name": "摘要", "properties": [9]},
      {"id": 99503, "type": "text", "name": "时间摘要", "properties": [0, 9]},
      {"id": 99504, "type": "text", "name": "账号层级", "rules": {"6": []}},
      {"id": 99505, "type": "text", "name": "别名", "rules": {"7": [[99506]]}},
      {"id": 99506, "type": "text", "name": "原名"},
      {"id": 99507, "type": "text", "name": "无路径别名", "rules": {"7": []}},
      {"id": 99508, "type": "text", "name": "市场"},
      {"id": 99510, "type": "enum", "enum": "gqservice::EOffsetFlag", "name": "开平", "rules": {"10": [[99508]]}},
      {"id": 99511, "type": "enum", "enum": "gqservice::EOffsetFlag", "name": "无路径开平", "rules": {"10": []}},
      {"id": 99512, "type": "enum", "enum": "gqservice::EEntrustBS", "name": "方向", "properties": [1], "rules": {"11": []}},
      {"id": 99513, "type": "enum", "enum": "gqservice::EEntrustBS", "name": "方向无色", "properties": [1]}
    ]},
    {"kind": 867, "fields": [
      {"id": 86751, "type": "enum", "enum": "wntest::ELineName", "name": "分线名称"}
    ]},
    {"kind": 22916, "fields": [
      {"id": 2291605, "type": "text", "name": "对手方"},
      {"id": 2291614, "type": "enum", "enum": "wntest::EState", "name": "报价状态"},
      {"id": 2291624, "type": "enum", "enum": "wntest::EState", "name": "清算类型"},
      {"id": 2291629, "type": "enum", "enum": "wntest::EState", "name": "交易方向"},
      {"id": 2291628, "type": "text", "name": "首期结算"},
      {"id": 2291638, "type": "text", "name": "到期结算"}
    ]},
    {"kind": 22905, "fields": [
      {"id": 2290523, "type": "enum", "enum": "wntest::EState", "name": "清算类型"},
      {"id": 2290549, "type": "text", "name": "期限"},
      {"id": 2290554, "type": "text", "name": "首期结算"}
    ]},
    {"kind": 22906, "key": [2290600], "fields": [
      {"id": 2290600, "type": "text", "name": "编号"},
      {"id": 2290604, "type": "text", "name": "债券代码"},
      {"id": 2290612, "type": "text", "name": "债券评级"},
      {"id": 2290615, "type": "enum", "enum": "wntest::EState", "name": "托管机构"}
    ]},
    {"kind": 30095, "fields": [
      {"id": 3009507, "type": "text", "name": "确认日期"},
      {"id": 3009526, "type": "enum", "enum": "wntest::EState", "name": "分红方式"},
      {"id": 3009539, "type": "enum", "enum": "wntest::EState", "name": "收费方式"}
    ]},
    {"kind": 30035, "key": [3003500], "fields": [
      {"id": 3003500, "type": "text", "name": "编号"},
      {"id": 3003503, "type": "int", "name": "产品类别"},
      {"id": 3003532, "type": "enum", "enum": "wntest::EState", "name": "风险等级"}
    ]},
    {"kind": 16902, "fields": [
      {"id": 1690218, "type": "text", "name": "勾单状态"}
    ]}
  ],
  "enums": {
    "wntest::ELineName": {"1": {"name": "默认名", "names": {"1": "股票名", "2": "期货名", "32": "期权名", "128": "港股通名"}}},
    "wntest::EState": {"0": "否", "1": "是", "57": "退回"}
  }
})";

} // namespace wntest

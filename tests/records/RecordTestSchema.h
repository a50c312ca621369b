#pragma once
// A small schema of test kinds merged into the registry once per process:
// kind 990 (extended by 992) with a field of every type and a nested record
// of kind 991, and kind 994, which nests a record of its own kind in a key
// field.

#include "dynamicrecord/TypeManager.h"

#include <QStringList>

namespace wntest {

inline const char* kTestSchema = R"({
  "kinds": [
    {"kind": 990, "extends": 992, "key": [99000, 99009], "fields": [
      {"id": 99000, "type": "int", "name": "编号"},
      {"id": 99001, "type": "bool", "name": "标志"},
      {"id": 99002, "type": "int64", "name": "数量"},
      {"id": 99003, "type": "double", "precision": 3, "name": "价格", "names": {"2": "报价", "6": "双名"}, "visible": [1, 2]},
      {"id": 99004, "type": "text", "name": "名称", "properties": [0, 9, 63], "rules": {"2": [[99004]], "7": []}},
      {"id": 99005, "type": "enum", "enum": "test::EColor", "name": "颜色"},
      {"id": 99006, "type": "record", "kind": 991, "name": "子记录"},
      {"id": 99009, "type": "text", "name": "副键", "column": false}
    ]},
    {"kind": 991, "key": [99100], "fields": [
      {"id": 99100, "type": "text", "name": "子键"},
      {"id": 99101, "type": "int", "name": "子值"}
    ]},
    {"kind": 992, "fields": [
      {"id": 99201, "type": "double", "precision": 2, "name": "扩展"}
    ]},
    {"kind": 994, "key": [99401, 99400], "fields": [
      {"id": 99400, "type": "text", "name": "名称"},
      {"id": 99401, "type": "record", "kind": 994, "name": "上级"}
    ]}
  ],
  "enums": {"test::EColor": {"1": "红", "2": {"name": "绿", "names": {"2": "青"}}}}
})";

// Merges the test schema (once); the errors of that merge.
inline QStringList loadTestSchema()
{
    static const QStringList s_lstErrors = [] {
        QStringList errors;
        gqservice::TypeManager::instance()->loadSchema(kTestSchema, QStringLiteral("test"), &errors);
        return errors;
    }();
    return s_lstErrors;
}

} // namespace wntest

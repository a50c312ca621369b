#pragma once
// What the read-only order parameter views share: the BSON field readers of
// their records and the way their editors are made.

#include "foundation/WnExport.h"

#include "bson/Bson.h"

#include <string>

class QString;
class QWidget;

namespace QY {
class CBaseWidget;
class CSimpleTextWidget;
class CWidgetList;
} // namespace QY

namespace WN {
namespace read_only {

// The text of a string field into target; a missing field or one of another
// type leaves target as it was.
WNCONTROLS_AUTOTEST_EXPORT void readString(const bson::BSONObj& obj, const std::string& key, std::string& target);
// An existing field into target as an int: a number converted, any other
// type 0; a missing field leaves target as it was.
WNCONTROLS_AUTOTEST_EXPORT void readInt(const bson::BSONObj& obj, const std::string& key, int& target);
// Both readers catch what a damaged document throws: the read gives nothing
// and writes the DEBUG line "parserBsonParam key <key> failure.".

// A caption with Qt alignment and text flags.
QY::CSimpleTextWidget* caption(const QString& text, int flags, QWidget* parent);
// The vertical list of a view's rows, of a fixed width, filling owner.
QY::CWidgetList* rowColumn(QY::CBaseWidget* owner, int width, int spacing);

// The editor, disabled: the views show and never take input.
template <class TWidget>
TWidget* disabled(TWidget* w)
{
    w->setEnabled(false);
    return w;
}

} // namespace read_only
} // namespace WN

/*
 * Reads single BSON fields into variables that already hold their defaults, and builds the labels
 * and the row list of the views. A reader assigns only after the value has been read without an
 * exception, so a failed read keeps the default and one bad field does not stop the next.
 */
#include "ReadOnlyParams.h"

#include "basewidget/SimpleTextWidget.h"
#include "basewidget/WidgetList.h"
#include "utils/LogCenter.h"

#include <climits>

namespace WN {
namespace read_only {

void readString(const bson::BSONObj& obj, const std::string& key, std::string& target)
{
    try {
        const bson::BSONElement element = obj.getField(key);
        if (element.type() == mongo::String)
            target = element.str();
    } catch (const bson::DBException&) {
        GQ_LOG_BARE(utils::LogDebug, "parserBsonParam key {} failure.", key);
    }
}

void readInt(const bson::BSONObj& obj, const std::string& key, int& target)
{
    try {
        const bson::BSONElement element = obj.getField(key);
        if (element.eoo())
            return;
        if (element.type() == mongo::NumberDouble) {
            // The driver's own cast is undefined past the int range.
            const double value = element.Double();
            // Clamps and cuts toward zero: 3e9 gives INT_MAX, 2.9 gives 2. NaN fails both range
            // tests and value == value, and becomes 0.
            target = value >= INT_MAX ? INT_MAX : value <= INT_MIN ? INT_MIN : value == value ? int(value) : 0;
            return;
        }
        target = element.numberInt();
    } catch (const bson::DBException&) {
        GQ_LOG_BARE(utils::LogDebug, "parserBsonParam key {} failure.", key);
    }
}

QY::CSimpleTextWidget* caption(const QString& text, int flags, QWidget* parent)
{
    auto* label = new QY::CSimpleTextWidget(text, parent);
    label->setFlag(flags);
    return label;
}

QY::CWidgetList* rowColumn(QY::CBaseWidget* owner, int width, int spacing)
{
    auto* column = new QY::CWidgetList(Qt::Vertical, owner);
    column->setMargin(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->setFixedWidth(width);
    // The list becomes the owner's inner widget with no margin on any side.
    owner->setInnerStretchWidget(column, 0, 0, 0, 0);
    return column;
}

} // namespace read_only
} // namespace WN

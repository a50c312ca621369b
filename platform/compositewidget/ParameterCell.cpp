/*
 * Combines a name, a line edit and per-unit validators, and turns the end of an edit into one
 * checked report. Each change of units, label or validator runs through applyUnit, which hands the
 * editor the validator and spin step of the current unit. The event filter notices the end of
 * editing and calls finishEditing, which either restores m_strAcceptedText or replaces it and
 * delivers the event. Code that sets the text through setString updates the accepted text too,
 * without checking it.
 */
#include "compositewidget/ParameterCell.h"

#include "basewidget/DoubleValidator.h"
#include "basewidget/IntValidator.h"
#include "basewidget/MessageTip.h"
#include "commonhelper/NumberFormat.h"
#include "uievent/BaseEventId.h"

#include <QDoubleValidator>
#include <QEvent>
#include <QIntValidator>
#include <QKeyEvent>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace QY {
namespace {

QList<LabelData> unitsOf(const QString& unit)
{
    QList<LabelData> units;
    if (!unit.isEmpty())
        units << LabelData(QString(), unit);
    return units;
}

QList<LabelData> unitsOf(const QStringList& units)
{
    QList<LabelData> result;
    for (const QString& unit : units)
        result << LabelData(QString(), unit);
    return result;
}

QList<LabelData> unitsOf(const QStringList& texts, const QStringList& units, const QVector<QVariant>& datas)
{
    QList<LabelData> result;
    // The longer of texts and units sets the count, and value() fills the gaps with empty values.
    // Texts {"A"} with units {"x", "y"} give one label showing A and one showing y; datas beyond
    // that count are ignored.
    const int n = std::max(texts.size(), units.size());
    for (int i = 0; i < n; ++i)
        result << LabelData(texts.value(i), units.value(i), datas.value(i));
    return result;
}

} // namespace

CParameterCell::CParameterCell(int id, const QString& name, const QString& unit, QWidget* parent)
    : CParameterCell(STUnitsTag(), id, name, unitsOf(unit), parent)
{
}

CParameterCell::CParameterCell(int id, const QString& name, const QStringList& units, QWidget* parent)
    : CParameterCell(STUnitsTag(), id, name, unitsOf(units), parent)
{
}

CParameterCell::CParameterCell(int id, const QString& name, const QStringList& texts, const QStringList& units,
                               const QVector<QVariant>& datas, QWidget* parent)
    : CParameterCell(STUnitsTag(), id, name, unitsOf(texts, units, datas), parent)
{
}

CParameterCell::CParameterCell(STUnitsTag, int id, const QString& name, const QList<LabelData>& units,
                               QWidget* parent)
    : CWidgetList(Qt::Horizontal, parent)
    , m_pLineEdit(nullptr)
    , m_iId(id)
    , m_strName(name)
{
    setObjectName(QStringLiteral("parameter_cell"));
    setSpacing(4);
    m_pNameWidget = new CSimpleTextWidget(m_strName, this);
    m_pNameWidget->setVisible(!m_strName.isEmpty());
    addFixedWidget(m_pNameWidget, AnchorCenter, false);
    m_pLineEdit = new CLineEdit(m_iId, this);
    // Needs the editor to exist: without one, resetUnits only stores the list and leaves labels,
    // signal and validator unset.
    resetUnits(units);
    m_pLineEdit->installEventFilter(this);
    addStretchWidget(m_pLineEdit, 1, AnchorFill, false);
}

CParameterCell::~CParameterCell()
{
    // The editor may still lose the focus while the children go.
    if (m_pLineEdit)
        m_pLineEdit->removeEventFilter(this);
}

void CParameterCell::resetUnits(const QList<LabelData>& units)
{
    // Stored before the labels are set, since slotLabelChanged reads this list through curUnit.
    // Validators are not cleared here: they stay in the map and apply again when a unit of the
    // same name returns.
    m_lstUnits = units;
    if (!m_pLineEdit)
        return;
    QStringList labels;
    for (const LabelData& unit : units)
        labels << unit.shownText();
    m_pLineEdit->setLabels(labels);
    // The unique connection lets this method run repeatedly on one editor without doubling the
    // slot, and still binds a replacement editor.
    connect(m_pLineEdit, &CLineEdit::sigLabelChanged, this, &CParameterCell::slotLabelChanged, Qt::UniqueConnection);
    applyUnit();
}

LabelData CParameterCell::curUnit() const
{
    // value() gives an empty LabelData for an index outside the list, so a cell without units
    // works with the empty unit.
    return m_pLineEdit ? m_lstUnits.value(m_pLineEdit->curLabelIndex()) : m_lstUnits.value(0);
}

void CParameterCell::slotLabelChanged(int)
{
    applyUnit();
}

void CParameterCell::applyUnit()
{
    if (!m_pLineEdit)
        return;
    auto it = m_mapValidators.constFind(curUnit().strUnit);
    // A unit without its own entry falls back to the one kept under the empty name. If that is
    // absent too, the editor loses its validator and spin arrows, so nothing of the previous unit
    // stays in force.
    if (it == m_mapValidators.constEnd())
        it = m_mapValidators.constFind(QString());
    if (it == m_mapValidators.constEnd()) {
        m_pLineEdit->setValidator(nullptr);
        m_pLineEdit->setSpin(QString(), qMakePair(false, 1.0));
        return;
    }
    m_pLineEdit->setValidator(it->pValidator.data());
    m_pLineEdit->setSpin(QString(), qMakePair(it->bSpin, it->dStep));
}

void CParameterCell::setString(const QString& text)
{
    m_strAcceptedText = text;
    if (m_pLineEdit)
        m_pLineEdit->setText(text);
}

QString CParameterCell::toString() const
{
    return m_pLineEdit ? m_pLineEdit->text() : QString();
}

bool CParameterCell::isFocus() const
{
    return m_pLineEdit && m_pLineEdit->hasFocus();
}

void CParameterCell::setUnit(const QString& unit)
{
    if (!m_pLineEdit)
        return;
    for (int i = 0; i < m_lstUnits.size(); ++i) {
        if (m_lstUnits[i].strUnit == unit) {
            m_pLineEdit->setCurLabelIndex(i);
            return;
        }
    }
}

void CParameterCell::setDoubleValidator(const QString& unit, double min, double max, double step, bool bSpin)
{
    setValidatorOfUnit(unit, new CDoubleValidator(min, max, step, this), step, bSpin);
}

void CParameterCell::setIntValidator(const QString& unit, int min, int max, int step, bool bSpin)
{
    setValidatorOfUnit(unit, new CIntValidator(min, max, this), step, bSpin);
}

void CParameterCell::setValidatorOfUnit(const QString& unit, QValidator* pValidator, double step, bool bSpin)
{
    STValidator& entry = m_mapValidators[unit];
    // The editor lets go of the old validator before it is deleted; applyUnit then gives it the
    // one that now fits the current unit, which may belong to another unit than the one changed
    // here.
    if (entry.pValidator && m_pLineEdit && m_pLineEdit->validator() == entry.pValidator)
        m_pLineEdit->setValidator(nullptr);
    delete entry.pValidator.data();
    entry.pValidator = pValidator;
    entry.dStep = step;
    entry.bSpin = bSpin;
    applyUnit();
}

void CParameterCell::setInt(int value)
{
    setString(QString::number(value));
}

int CParameterCell::toInt(bool* ok) const
{
    if (!m_pLineEdit) {
        if (ok)
            *ok = false;
        return 0;
    }
    return m_pLineEdit->toInt(ok);
}

const QValidator* CParameterCell::validator() const
{
    return m_pLineEdit ? m_pLineEdit->validator() : nullptr;
}

QString CParameterCell::formatInvalidMessage(double min, double max) const
{
    int decimals = 2;
    // Bounds are written with the validator's own precision: none for whole numbers, two decimals
    // without a numeric validator. The clamp also turns a negative decimals() into 0.
    if (const auto* doubleValidator = qobject_cast<const QDoubleValidator*>(validator()))
        decimals = std::clamp(doubleValidator->decimals(), 0, kMaxFormatDecimals);
    else if (qobject_cast<const QIntValidator*>(validator()))
        decimals = 0;
    const QString minText = formatDoubleNumber(min, decimals);
    // An infinite or DBL_MAX upper bound means no limit, so only the lower one is named.
    if (!std::isfinite(max) || max == DBL_MAX)
        return tr("请输入不小于 %1 的数值").arg(minText);
    return tr("请输入 %1 到 %2 之间的数值").arg(minText, formatDoubleNumber(max, decimals));
}

bool CParameterCell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pLineEdit && m_pLineEdit) {
        bool bEnds = event->type() == QEvent::FocusOut;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            bEnds = key == Qt::Key_Return || key == Qt::Key_Enter;
        }
        if (bEnds) {
            // A receiver of the report may delete the cell, and the edit
            // with it: then the event must go no further.
            const QPointer<CParameterCell> alive(this);
            finishEditing();
            if (!alive)
                return true;
        }
    }
    // The event still reaches the edit after the check. Return followed by a loss of focus reports
    // once, because finishEditing has cleared the modified flag by then.
    return CWidgetList::eventFilter(watched, event);
}

bool CParameterCell::isAcceptable(const QString& text, double& min, double& max) const
{
    const QValidator* pValidator = validator();
    // Empty text passes before the validator is asked, so clearing the field is accepted even
    // where the range excludes 0.
    if (!pValidator || text.isEmpty())
        return true;
    // validate() may change the text it is given, so it works on a copy.
    QString copy = text;
    int pos = 0;
    // Intermediate counts as a refusal: with a range of 10 to 99, a lone "5" could still grow
    // while typing but is not a finished value.
    const bool bAcceptable = pValidator->validate(copy, pos) == QValidator::Acceptable;
    if (const auto* doubleValidator = qobject_cast<const QDoubleValidator*>(pValidator)) {
        min = doubleValidator->bottom();
        max = doubleValidator->top();
    } else if (const auto* intValidator = qobject_cast<const QIntValidator*>(pValidator)) {
        min = intValidator->bottom();
        max = intValidator->top();
    }
    return bAcceptable;
}

void CParameterCell::finishEditing()
{
    if (!m_pLineEdit->isModified())
        return;
    // Cleared before the tip or the event, either of which may move the focus: a nested call then
    // returns at once instead of reporting again.
    m_pLineEdit->setModified(false);
    const QString text = m_pLineEdit->text();
    // Stays an empty range unless the validator has one.
    double min = 1;
    double max = 0;
    if (!isAcceptable(text, min, max)) {
        // A validator that is not numeric leaves min above max, so its refusal restores the text
        // without a tip.
        if (min <= max)
            CMessageTip::showTip(m_pLineEdit, formatInvalidMessage(min, max), int(Qt::AlignBottom | Qt::AlignLeft), 2,
                                 TipLevelWarning, 300);
        m_pLineEdit->setText(m_strAcceptedText);
        return;
    }
    m_strAcceptedText = text;
    // Must stay the last step: the receiver may delete the cell, so no member can be touched
    // afterwards. The new text is already stored, and a receiver that calls setString has its
    // value kept.
    deliverEvent(BaseEventParameterCellEdited, m_iId, 0, QString(), nullptr);
}

} // namespace QY

#pragma once
// A parameter cell of the composite widget library: a name and a line edit
// in a row, the edit carrying the cell's units as its labels.
//
// Units: each is a LabelData; the edit's label shows its text, or the unit
// itself when the text is empty. Validators (and their spin steps) are kept
// per unit; the empty unit stands for every unit without one of its own.
//
// Editing ends when the edit loses the focus or takes Return or Enter. If the
// user changed the text (typing or the spin arrows) since the last end, the
// cell checks it: a number outside the validator's range shows
// formatInvalidMessage(bottom, top) as a tip on the edit and puts the last
// accepted text back; otherwise the text is accepted and the cell delivers
// BaseEventParameterCellEdited (115) with a = the cell's id. An empty text is
// accepted (no value). A receiver may delete the cell: the key or the focus
// change that ended the edit then goes no further.
//
// The editor is the protected m_pLineEdit. A derived cell may replace it: take
// it out of the widget list and delete it, make the new one, call
// resetUnits() (which binds the new editor), install the cell as its event
// filter and add it to the list.

#include "basewidget/LineEdit.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/WidgetList.h"
#include "utils/WnPlatformExport.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QValidator>
#include <QVariant>
#include <QVector>

namespace QY {

struct LabelData {
    LabelData() = default;
    LabelData(const QString& text, const QString& unit, const QVariant& data = QVariant())
        : strText(text)
        , strUnit(unit)
        , data(data)
    {
    }
    // What the edit's label shows.
    QString shownText() const { return strText.isEmpty() ? strUnit : strText; }

    QString strText; // display text; empty shows the unit
    QString strUnit; // the unit validators are kept for
    QVariant data;   // the host's value of the unit
};

class WNPLATFORM_EXPORT CParameterCell : public CWidgetList
{
    Q_OBJECT
public:
    // One unit (none when unit is empty).
    CParameterCell(int id, const QString& name, const QString& unit, QWidget* parent = nullptr);
    // One unit per text of units.
    CParameterCell(int id, const QString& name, const QStringList& units, QWidget* parent = nullptr);
    // Unit i shows texts[i], is units[i] and carries datas[i] (missing ones empty).
    CParameterCell(int id, const QString& name, const QStringList& texts, const QStringList& units,
                   const QVector<QVariant>& datas, QWidget* parent = nullptr);
    ~CParameterCell() override;

    int id() const { return m_iId; }
    const QString& name() const { return m_strName; }
    CLineEdit* lineEdit() const { return m_pLineEdit; }
    CSimpleTextWidget* nameWidget() const { return m_pNameWidget; }

    // Replaces the units; the first becomes current.
    void resetUnits(const QList<LabelData>& units);
    const QList<LabelData>& units() const { return m_lstUnits; }
    // The current unit (an empty one without units).
    LabelData curUnit() const;

    // Shows text and takes it as the accepted text.
    void setString(const QString& text);
    QString toString() const;
    bool isFocus() const;

    // The current unit's name ("分"); empty without units.
    QString unit() const { return curUnit().strUnit; }
    // Makes the unit of that name current; an unknown name changes nothing.
    void setUnit(const QString& unit);

    // Numbers from min to max in steps of step for unit (empty: every unit
    // without its own); bSpin shows the spin arrows stepping by step.
    void setDoubleValidator(const QString& unit, double min, double max, double step, bool bSpin);
    // Whole numbers, likewise.
    void setIntValidator(const QString& unit, int min, int max, int step, bool bSpin);
    // Shows the number and takes it as the accepted text.
    void setInt(int value);
    // The number shown; 0 (and *ok false) when the text is not a whole number.
    int toInt(bool* ok = nullptr) const;
    // The current unit's validator (null without one).
    const QValidator* validator() const;

    // The decimals a host wants the cell's numbers shown with, kept as given
    // (0, the default, when not set).
    void setPrecision(double dPrecision) { m_dPrecision = dPrecision; }
    double precision() const { return m_dPrecision; }

    // The hint for a value outside [min, max]: "请输入 1.00 到 9.00 之间的数值",
    // or "请输入不小于 1.00 的数值" when max is the no-value marker, with the
    // validator's decimals.
    virtual QString formatInvalidMessage(double min, double max) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void finishEditing();

    CLineEdit* m_pLineEdit;

private slots:
    void slotLabelChanged(int index);

private:
    struct STUnitsTag {};
    CParameterCell(STUnitsTag, int id, const QString& name, const QList<LabelData>& units, QWidget* parent);

    struct STValidator {
        QPointer<QValidator> pValidator;
        double dStep = 0;
        bool bSpin = false;
    };

    // Gives the editor the current unit's validator and spin.
    void applyUnit();
    // Replaces the validator of unit (taking ownership).
    void setValidatorOfUnit(const QString& unit, QValidator* pValidator, double step, bool bSpin);
    bool isAcceptable(const QString& text, double& min, double& max) const;

    int m_iId;
    QString m_strName;
    CSimpleTextWidget* m_pNameWidget = nullptr;
    QList<LabelData> m_lstUnits;
    QMap<QString, STValidator> m_mapValidators;
    QString m_strAcceptedText;
    double m_dPrecision = 0;
};

} // namespace QY

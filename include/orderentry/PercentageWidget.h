#pragma once
// A painted choice button of an order panel ("10%", "全部", "500"): a framed
// face with a centred text; checked, it takes the selected colours and a
// ticked flag in its lower right corner, and while it carries the focus mark
// a dashed frame inside its edge. A press of any mouse button emits
// sigBtnClick(id); the button never checks itself, its owner does.
//
// Colours are resource keys. A button in a pop-up window (popup style 1)
// takes the keys' "_popup" forms at the next theme change.

#include "foundation/WnExport.h"

#include "basewidget/BaseWidget.h"

namespace WN {

class WNCONTROLS_EXPORT CPercentageWidget : public QY::CBaseWidget
{
    Q_OBJECT
public:
    CPercentageWidget(int id, QWidget* parent);
    ~CPercentageWidget() override;

    // Replaces the id and the text.
    void addBtn(int id, const QString& text);
    void setText(const QString& text);
    const QString& text() const { return m_strText; }
    int getID() const { return m_iId; }

    void setChecked(bool bChecked);
    bool bIsChecked() const { return m_bChecked; }
    // The line along the bottom edge (on by default); seen from the next paint.
    void setDrawLine(bool bDrawLine);
    // The focus mark: the dashed frame drawn while the button is checked.
    void setWidgetFocusIn(bool bFocusIn);
    bool isWidgetFocusIn() const { return m_bFocusIn; }

    void setTextColorKey(const QString& key);
    void setLineColorKey(const QString& key);
    // Seen from the next paint.
    void setBgColorKey(const QString& key);
    void setSelectTextColorKey(const QString& key);
    void setSelectLineColorKey(const QString& key);
    void setSelectBgColorKey(const QString& key);
    void setSelectFlagBgColorKey(const QString& key);
    void setDashLineColorKey(const QString& key);

    void themeChanged() override;

signals:
    void sigBtnClick(int id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintUnchecked(QPainter& painter) const;
    void paintChecked(QPainter& painter) const;

    QString m_strText;
    int m_iId;
    bool m_bChecked = false;
    bool m_bDrawLine = true;
    QString m_strTextColorKey;
    QString m_strLineColorKey;
    QString m_strBgColorKey;
    QString m_strSelectTextColorKey;
    QString m_strSelectLineColorKey;
    QString m_strSelectBgColorKey;
    QString m_strSelectFlagBgColorKey;
    QString m_strDashLineColorKey;
    bool m_bFocusIn = false;
};

} // namespace WN

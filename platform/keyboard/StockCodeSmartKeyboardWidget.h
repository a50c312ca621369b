#pragma once
// The code pop-up of the keyboard library: a small window under a code edit
// listing the instruments that the edit's text matches, one row each (code
// and name). It never takes the focus, so typing goes on in the edit.
//
// A pointer move over a row makes it current; a left press chooses it. The
// operator (CSmartKeyboardOperator) drives it from the edit's keys.
// Colours and fonts: "clr_keyboard_*" and "fnt_keyboard_*" resource keys.

#include "keyboard/IKeyboardManager.h"
#include "traderservice/TraderTypes.h"
#include "uiresource/UiResourceChangeHandler.h"
#include "utils/WnPlatformExport.h"

#include <QWidget>

#include <functional>

namespace WN {

class WNPLATFORM_EXPORT CStockCodeSmartKeyboardWidget : public QWidget, public QY::CUiResourceChangeHandler
{
    Q_OBJECT
public:
    static const int kMaxItems = 20;

    // The manager is not owned and must outlive the pop-up; filterFlag is
    // an EFilterFlag. With a parent the pop-up is still its own window.
    explicit CStockCodeSmartKeyboardWidget(IKeyboardManager* pManager, int filterFlag = FilterByTradeType,
                                           QWidget* parent = nullptr);
    ~CStockCodeSmartKeyboardWidget() override;

    void setTradeType(gqservice::EKvTraderType tradeType);
    gqservice::EKvTraderType tradeType() const { return m_eTradeType; }
    void setFilterFlag(int filterFlag) { m_iFilterFlag = filterFlag; }
    int filterFlag() const { return m_iFilterFlag; }

    // Keeps only the matches whose code the filter accepts (none: all).
    void setItemFilter(std::function<bool(const QString& code)> filter) { m_fnItemFilter = std::move(filter); }

    // Lists the matches of a text; the current row is none. Returns the count.
    int setSearchText(const QString& text);
    const QString& searchText() const { return m_strSearchText; }
    int count() const { return m_lstItems.size(); }
    STKeyboardItem item(int index) const;
    // -1 for none; an index outside the rows clears it.
    int currentIndex() const { return m_iCurrent; }
    void setCurrentIndex(int index);
    // Moves the current row by delta, wrapping; from none, down starts at the
    // first row and up at the last.
    void moveCurrent(int delta);
    // Emits sigItemChosen for the current row; false without one.
    bool chooseCurrent();

    // Shows the pop-up under w's bottom-left corner, as wide as w at least.
    void showUnder(QWidget* w);
    // The rectangle of row index, in the pop-up's coordinates.
    QRect rowRect(int index) const;

    void themeChanged() override;
    void scaleChanged() override;

signals:
    void sigItemChosen(const QString& code, const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int rowHeight() const;
    int rowAt(const QPoint& pos) const;

    IKeyboardManager* m_pManager;
    int m_iFilterFlag;
    gqservice::EKvTraderType m_eTradeType = gqservice::KvTraderStock;
    QString m_strSearchText;
    std::function<bool(const QString&)> m_fnItemFilter;
    QVector<STKeyboardItem> m_lstItems;
    int m_iCurrent = -1;
};

} // namespace WN

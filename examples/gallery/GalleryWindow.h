#pragma once
// The gallery's main window: it plays the terminal's host window. It is the
// deliverer above every page, so it receives each event that the controls
// raise and no one consumed on the way, and shows it in the log pane.

#include "GalleryPage.h"

#include "uievent/EventDeliverer.h"

#include <QImage>
#include <QMainWindow>
#include <QVector>

class QComboBox;
class QPlainTextEdit;
class QTabWidget;

namespace gallery {

class CGalleryWindow : public QMainWindow, public QY::CEventDeliverer
{
public:
    CGalleryWindow();

    bool handleEvent(int id, int a, int b, QString text, void* data) override;

    // Renders every page in every theme to DIR/<page>-<theme>.png, a fresh
    // page in each theme after its demo clicks and its timers: with the
    // pop-ups it opened over it, and each box it opened as
    // DIR/<page>-<theme>-box<n>.png. False when a file cannot be written.
    bool saveShots(const QString& dir, QStringList& lstWritten);

private:
    CGalleryPage* renewPage(int index);
    static void settle();
    QImage grabWithPopups();
    void hidePopups();

    QTabWidget* m_pTabs;
    QPlainTextEdit* m_pLog;
    QComboBox* m_pThemes;
    std::vector<STPageInfo> m_lstPageInfos;
    QVector<CGalleryPage*> m_lstPages;
};

} // namespace gallery

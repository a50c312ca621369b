/*
 * Tests the store that serves colours, fonts, sizes, images and style sheets by key. A theme's
 * JSON files are merged into one set, keys are looked up in it, and a theme or scale switch
 * updates the objects already handed out before callers are expected to read them again. Handlers
 * and the application's palette and font follow those switches. Most tests share the process-wide
 * store and rely on the fixture to restore it, while those that watch loading build a store of
 * their own.
 */
#include "support/LogCapture.h"

#include "uiresource/UiResource.h"
#include "uiresource/UiResourceChangeHandler.h"
#include "utils/Singleton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QWidget>

#include <atomic>
#include <cfloat>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

using QY::CUiResource;
using wntest::CLogCapture;

namespace {

// Puts the shared store back on the default theme and scale.
class UiResource : public ::testing::Test
{
protected:
    // Runs after a failed ASSERT too, so a test may stop while the dark theme or a scale of 2 is
    // still set.
    void TearDown() override
    {
        CUiResource::instance()->setTheme(CUiResource::defaultTheme());
        CUiResource::instance()->setScale(1.0);
    }
};

// Counts the callbacks it gets. Creating one is enough to be called and destroying it ends that,
// so a handler has to live as long as it is meant to listen.
class CCountingHandler : public QY::CUiResourceChangeHandler
{
public:
    void themeChanged() override
    {
        ++m_iTheme;
        // The counter is raised first, so the call is recorded even when the hook changes the set
        // of handlers.
        if (m_onTheme)
            m_onTheme();
    }
    void scaleChanged() override { ++m_iScale; }
    int m_iTheme = 0;
    int m_iScale = 0;
    std::function<void()> m_onTheme;
};

} // namespace

// Both ways must lead to one object, or a theme set through one would not be seen through the
// other.
TEST_F(UiResource, ReachableAsSingletonAndThroughTheTemplate)
{
    EXPECT_EQ(CUiResource::instance(), utils::CSingletonT<CUiResource>::instance());
    EXPECT_EQ(CUiResource::instance()->currentTheme(), "light");
    const QStringList themes = CUiResource::instance()->themeNames();
    EXPECT_TRUE(themes.contains("light"));
    EXPECT_TRUE(themes.contains("dark"));
}

// Callers may keep a colour pointer for good: a switch writes the new value into the same object.
// Replacing the object instead would leave widgets with a dangling pointer.
TEST_F(UiResource, ColourPointersStayAndFollowTheThemeInPlace)
{
    CUiResource* store = CUiResource::instance();
    const QColor* both = store->getColor("test_clr_both");
    const QColor* text = store->getColor("clr_text_default");
    EXPECT_EQ(*both, QColor("#010203"));
    EXPECT_EQ(store->getColor("test_clr_both"), both) << "one object per key";

    ASSERT_TRUE(store->setTheme("dark"));
    EXPECT_EQ(store->currentTheme(), "dark");
    EXPECT_EQ(store->getColor("test_clr_both"), both);
    EXPECT_EQ(*both, QColor("#040506"));
    // Only a difference is asked, so the dark text colour can be changed without touching this
    // test.
    EXPECT_NE(*text, QColor("#333333")) << "the dark theme has its own text colour";

    ASSERT_TRUE(store->setTheme("light"));
    EXPECT_EQ(*both, QColor("#010203"));
    EXPECT_EQ(*text, QColor("#333333"));
}

// Several files make up one theme, and a colour may be given in more than one notation. What comes
// out is the same kind of object whatever the notation was.
TEST_F(UiResource, FilesOfAThemeAreMergedAndEveryFormIsRead)
{
    CUiResource* store = CUiResource::instance();
    // foundation.json and this test's own file are both part of "light".
    EXPECT_EQ(*store->getColor("clr_graph_back"), QColor("#FFFFFF"));
    EXPECT_EQ(*store->getColor("test_clr_only_light"), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(*store->getColor("test_clr_translucent"), QColor(10, 20, 30, 128));
    // An opaque colour is written as a hex text and a translucent one as rgba, since the short hex
    // form would lose the alpha of 128.
    EXPECT_EQ(store->getColorSheetByKey("test_clr_only_light"), "#102030");
    EXPECT_EQ(store->getColorSheetByKey("test_clr_translucent"), "rgba(10, 20, 30, 128)");

    const QFont* bold = store->getFont("test_fnt_bold");
    EXPECT_EQ(bold->pixelSize(), 14);
    EXPECT_TRUE(bold->bold());
    // The fragment is a complete run of declarations, ready to be put into a style sheet, while
    // the next getter gives just the size.
    EXPECT_TRUE(store->getFontFragment("test_fnt_bold").contains("font-size: 14px; font-weight: bold;"));
    EXPECT_EQ(store->getFontSheetByKey("test_fnt_bold"), "14px") << "the size alone, for \"font-size:\"";
    EXPECT_EQ(store->getSize("test_siz_width"), 40);
    EXPECT_EQ(store->getSize("wn_siz_account_btn_width_small"), 60);
    EXPECT_EQ(store->getStyleSheet("test_sheet"), "QWidget { margin: 2px; }");
    EXPECT_EQ(store->getImageSheet("img_single_account"),
              "image: url(:/uiresource/images/foundation/single_account.svg)");
}

// Images are drawn at the logical size times the scale: 16 becomes 32 at scale 2. The font is
// fetched before the scale changes, to show that a pointer held by a caller is updated.
TEST_F(UiResource, ImagesRenderAtTheirSizeAndFollowTheScale)
{
    CUiResource* store = CUiResource::instance();
    for (const char* key : {"img_valueInvest_cell_lock", "img_valueInvest_cell_unlock", "img_single_account",
                            "img_multiple_account"}) {
        const QPixmap pixmap = store->getPixmap(key);
        ASSERT_FALSE(pixmap.isNull()) << key;
        EXPECT_EQ(pixmap.size(), QSize(16, 16)) << key;
        const QImage image = pixmap.toImage();
        // A picture of the right size could still be blank, so nearly opaque pixels are counted.
        // More than 30 of the 256 are required, which even a thin outline icon can meet.
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) > 200 ? 1 : 0;
        EXPECT_GT(opaque, 30) << key << " draws something";
    }
    EXPECT_EQ(store->getImage("test_img_sized").size(), QSize(24, 20));
    EXPECT_TRUE(store->hasImage("img_single_account"));
    // A missing variant has to be reported as absent, because callers can then choose another key
    // before drawing.
    EXPECT_FALSE(store->hasImage("img_single_account_d"));

    const QFont* font = store->getFont("test_fnt_bold");
    ASSERT_TRUE(store->setScale(2.0));
    EXPECT_EQ(store->getPixmap("img_single_account").size(), QSize(32, 32));
    EXPECT_EQ(store->getSize("test_siz_width"), 80);
    EXPECT_EQ(font->pixelSize(), 28) << "the cached font follows the scale";
    // Zero and NaN are refused, and the scale stays at 2.0. A scale of 0 would shrink every size
    // to nothing.
    EXPECT_FALSE(store->setScale(0.0));
    EXPECT_FALSE(store->setScale(std::nan("")));
    EXPECT_DOUBLE_EQ(store->scale(), 2.0);
}

// A wrong key never yields a null pointer: colours become grey, fonts 12 pixels, sizes 0, and
// images and sheets come back empty. Callers can therefore use the result without a check.
TEST_F(UiResource, UnknownKeysFallBackWithOneWarningEach)
{
    // Must exist before the first lookup, as the warning comes once and would otherwise be missed.
    CLogCapture log;
    CUiResource* store = CUiResource::instance();
    const QColor* missing = store->getColor("test_clr_nowhere");
    EXPECT_EQ(*missing, QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(store->getColor("test_clr_nowhere"), missing);
    EXPECT_EQ(store->color("test_clr_nowhere"), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(store->getColorSheetByKey("test_clr_nowhere"), "#808080");
    EXPECT_EQ(store->getFont("test_fnt_nowhere")->pixelSize(), 12);
    EXPECT_EQ(store->getSize("test_siz_nowhere"), 0);
    EXPECT_EQ(store->getSize("test_siz_nowhere"), 0);
    EXPECT_TRUE(store->getPixmap("test_img_nowhere").isNull());
    EXPECT_TRUE(store->getImage("test_img_nowhere").isNull());
    EXPECT_TRUE(store->getImageSheet("test_img_nowhere").isEmpty());
    EXPECT_TRUE(store->getStyleSheet("test_sheet_nowhere").isEmpty());
    EXPECT_TRUE(store->hasImage("test_img_nowhere") == false);

    // The colour key was asked in several ways above and still has one warning. Without that limit
    // a wrong key in a paint routine would flood the log.
    for (const char* key : {"test_clr_nowhere", "test_fnt_nowhere", "test_siz_nowhere", "test_img_nowhere",
                            "test_sheet_nowhere"})
        EXPECT_EQ(log.count(utils::LogWarn, std::string("\"") + key + "\""), 1) << key;

    // A key that only the light theme has falls back in the dark one, in place.
    const QColor* onlyLight = store->getColor("test_clr_only_light");
    ASSERT_TRUE(store->setTheme("dark"));
    // The pointer was taken in the light theme and now shows the fallback grey. Going back to
    // light restores the real colour in the same object.
    EXPECT_EQ(*onlyLight, QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(log.count(utils::LogWarn, "\"test_clr_only_light\" in theme dark"), 1);
    ASSERT_TRUE(store->setTheme("light"));
    EXPECT_EQ(*onlyLight, QColor(0x10, 0x20, 0x30));
}

// A refused theme name leaves the current theme in place. A bad file or entry inside a theme is
// skipped with a warning, and the rest of that theme still loads.
TEST_F(UiResource, BadThemesAndFilesAreRefusedOrSkipped)
{
    // Declared before the store so that warnings from its construction are captured as well.
    CLogCapture log;
    CUiResource store; // a store of its own, so its loading can be watched
    EXPECT_FALSE(store.setTheme("no_such_theme"));
    // A theme name is a plain name and not a path, so one that climbs out of its folder is refused
    // even though a theme called light exists.
    EXPECT_FALSE(store.setTheme("../light"));
    EXPECT_FALSE(store.setTheme(""));
    EXPECT_EQ(store.currentTheme(), "light");

    ASSERT_TRUE(store.setTheme("zz_broken"));
    // The text includes the file name, which tells the maintainer of a theme where to look.
    EXPECT_EQ(log.count(utils::LogWarn, "a_bad.json is not a JSON object"), 1);
    EXPECT_EQ(*store.getColor("test_clr_b"), QColor("#222222")) << "the good file still loads";
    EXPECT_EQ(*store.getColor("test_clr_twice"), QColor("#444444")) << "the later file wins";
    EXPECT_EQ(log.count(utils::LogWarn, "test_clr_twice defined again"), 1);
    EXPECT_EQ(log.count(utils::LogWarn, "bad value of test_clr_bad"), 1);
    EXPECT_EQ(log.count(utils::LogWarn, "unknown section shapes"), 1);
    // The bad entry counts as not defined, so the lookup gives the same grey as for an unknown
    // key.
    EXPECT_EQ(*store.getColor("test_clr_bad"), QColor(0x80, 0x80, 0x80));
}

// A size beyond the limit is dropped while loading and then treated like a missing key. This leads
// to two separate warnings, one from the load and one from the first lookup.
TEST_F(UiResource, AbsurdSizesInAThemeAreRefusedAsUnknownKeys)
{
    CLogCapture log;
    CUiResource store;
    ASSERT_TRUE(store.setTheme("zz_broken"));
    // The scale is raised because a size is multiplied by it. The values have to stay within
    // bounds after that step too.
    ASSERT_TRUE(store.setScale(4.0));
    for (const char* key : {"test_img_vast", "test_siz_vast", "test_siz_vast_negative", "test_fnt_vast"})
        EXPECT_EQ(log.count(utils::LogWarn, std::string("bad value of ") + key + ","), 1) << key;
    EXPECT_TRUE(store.getImage("test_img_vast").isNull());
    EXPECT_EQ(store.getSize("test_siz_vast"), 0);
    EXPECT_EQ(store.getSize("test_siz_vast_negative"), 0);
    // 12 pixels times the scale of 4 gives 48, so fallbacks are scaled like any other font.
    EXPECT_EQ(store.getFont("test_fnt_vast")->pixelSize(), 48) << "the fallback font, scaled";
    for (const char* key : {"test_img_vast", "test_siz_vast", "test_fnt_vast"})
        EXPECT_EQ(log.count(utils::LogWarn, std::string("key \"") + key + "\" in theme zz_broken, using the fallback"), 1)
            << key;
    // An image file that claims such a size is refused when it is drawn.
    EXPECT_TRUE(store.getImage("test_img_vast_file").isNull());
    EXPECT_EQ(log.count(utils::LogWarn, "of key \"test_img_vast_file\" cannot be read"), 1);
    // Large but fair sizes still come.
    EXPECT_EQ(store.getSize("test_siz_fair"), 4 * 4096);
    EXPECT_EQ(store.getImage("test_img_fair").size(), QSize(4 * 4096, 4 * 16));
}

// Each real switch calls every living handler once. A switch to the current value succeeds but
// calls nobody, and neither does a refused one.
TEST_F(UiResource, HandlersHearEverySwitchWhileTheyLive)
{
    CUiResource* store = CUiResource::instance();
    CCountingHandler first;
    // Created between the other two so that its turn may still be ahead when the first handler
    // deletes it. It is on the heap because it must end in the middle of a round.
    auto* doomed = new CCountingHandler;
    CCountingHandler last;
    // Taken with all three alive and compared as a difference, since other handlers may exist in
    // the process.
    const int live = QY::CUiResourceChangeHandler::liveHandlerCount();

    // A handler may destroy another one from its callback; that one is skipped.
    first.m_onTheme = [&doomed] {
        delete doomed;
        doomed = nullptr;
    };
    ASSERT_TRUE(store->setTheme("dark"));
    EXPECT_EQ(doomed, nullptr);
    // The deleted handler has signed itself off, and the last one below was still reached after
    // the gap.
    EXPECT_EQ(QY::CUiResourceChangeHandler::liveHandlerCount(), live - 1);
    EXPECT_EQ(first.m_iTheme, 1);
    EXPECT_EQ(last.m_iTheme, 1);

    // The hook is removed because its work is done and later switches should only count.
    first.m_onTheme = nullptr;
    ASSERT_TRUE(store->setTheme("dark")) << "the same theme again is no switch";
    EXPECT_EQ(last.m_iTheme, 1);
    ASSERT_TRUE(store->setTheme("light"));
    EXPECT_EQ(last.m_iTheme, 2);
    EXPECT_FALSE(store->setTheme("no_such_theme"));
    EXPECT_EQ(last.m_iTheme, 2);

    // The second call sets the same scale, so one callback is expected. A scale change does not
    // count as a theme change either.
    ASSERT_TRUE(store->setScale(1.5));
    ASSERT_TRUE(store->setScale(1.5));
    EXPECT_EQ(last.m_iScale, 1);
    EXPECT_EQ(first.m_iScale, 1);
    EXPECT_EQ(last.m_iTheme, 2);
}

// Picks the rise, fall or equal colour for a value against its base. Anything that cannot be
// compared, such as NaN, infinity or the DBL_MAX marker on either side, is shown as equal and not
// as a huge gain.
TEST(UiResourceStockColour, KeyOfAValueAgainstItsBase)
{
    // 10.000001 against 10 differs by 0.000001 and counts as equal, so rounding noise does not
    // colour a price. A difference of 0.01 does count.
    struct {
        double value, base;
        const char* key;
    } cases[] = {
        {10.5, 10.0, "clr_global_rise"},  {9.5, 10.0, "clr_global_fall"},   {10.0, 10.0, "clr_global_equal"},
        {10.000001, 10.0, "clr_global_equal"}, {-0.01, 0.0, "clr_global_fall"}, {0.01, 0.0, "clr_global_rise"},
        {DBL_MAX, 0.0, "clr_global_equal"}, {1.0, DBL_MAX, "clr_global_equal"}, {std::nan(""), 0.0, "clr_global_equal"},
        {HUGE_VAL, 0.0, "clr_global_equal"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QY::getStockColorKey(c.value, c.base), c.key) << c.value << " against " << c.base;
}

// Colours, fonts, sizes and images may be read from worker threads. Pixmaps are the exception,
// because Qt ties them to the GUI thread.
TEST(UiResourceThreads, WorkerThreadsReadTheStore)
{
    CUiResource* store = CUiResource::instance();
    // Both references are read before the workers start, so each thread compares with a value that
    // no longer changes.
    const QColor* expected = store->getColor("clr_text_default");
    const QColor rise = store->color("clr_global_rise");
    // The workers only count failures and the main thread judges the sum, which keeps the checks
    // out of the threads.
    std::atomic<int> failures{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop goes on changing it while the
        // workers run.
        workers.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                if (store->getColor("clr_text_default") != expected)
                    ++failures;
                if (store->color("clr_global_rise") != rise)
                    ++failures;
                // New keys from several threads at once: one object each.
                const QString key = QString("test_clr_worker_%1").arg(i % 7);
                // Both calls must give one address, even when another thread adds the key in
                // between.
                if (store->getColor(key) != store->getColor(key))
                    ++failures;
                if (store->font("fnt_default_normal").pixelSize() != 12)
                    ++failures;
                if (store->getSize("wn_siz_account_btn_width_small") != 60)
                    ++failures;
                // Drawing is slow, so each thread does it four times in its 200 rounds. Thread 1
                // draws at 1, 51, 101 and 151, which keeps the threads on different rounds.
                if (i % 50 == t && store->getImage("img_single_account").size() != QSize(16, 16))
                    ++failures;
            }
        });
    }
    // All workers have to end before the counter is read, and a thread object destroyed without a
    // join would terminate the program.
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(failures.load(), 0);
    bool bNullOffTheGuiThread = false;
    // A worker gets a null pixmap for a key that works on the GUI thread. The join ends the thread
    // before its result is read.
    std::thread([&] { bNullOffTheGuiThread = store->getPixmap("img_single_account").isNull(); }).join();
    EXPECT_TRUE(bNullOffTheGuiThread);
}

// A host's own windows, table bodies and headers follow the theme without
// code of their own.
TEST_F(UiResource, ThemeAndScaleSwitchesHandThePaletteAndFontToTheApplication)
{
    CUiResource* store = CUiResource::instance();
    // An ordinary widget without a handler or style of its own, so what it shows can only come
    // from the application.
    QWidget hostWindow;
    const struct {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
        const char* key;
    } roles[] = {
        {QPalette::Active, QPalette::Window, "clr_palette_window"},
        {QPalette::Active, QPalette::WindowText, "clr_palette_window_text"},
        {QPalette::Active, QPalette::Base, "clr_palette_base"},
        {QPalette::Inactive, QPalette::Text, "clr_palette_text"},
        {QPalette::Active, QPalette::Button, "clr_palette_button"},
        {QPalette::Active, QPalette::Highlight, "clr_palette_highlight"},
        {QPalette::Disabled, QPalette::Text, "clr_palette_disabled_text"},
        {QPalette::Disabled, QPalette::Base, "clr_palette_disabled_base"},
    };
    // Dark comes first because the store starts out light, where setting light would be no switch
    // and would hand nothing over.
    for (const char* theme : {"dark", "light"}) {
        SCOPED_TRACE(theme);
        ASSERT_TRUE(store->setTheme(theme));
        for (const auto& r : roles) {
            SCOPED_TRACE(r.key);
            EXPECT_EQ(QApplication::palette().color(r.group, r.role), store->color(r.key));
            // Checked beside the application's palette, because the colours also have to arrive in
            // a window that existed before the switch.
            EXPECT_EQ(hostWindow.palette().color(r.group, r.role), store->color(r.key));
        }
        EXPECT_EQ(QApplication::font().pixelSize(), store->font("fnt_default_normal").pixelSize());
        EXPECT_EQ(hostWindow.font().family(), store->font("fnt_default_normal").family());
    }
    EXPECT_NE(store->applicationPalette().color(QPalette::Window), QColor())
        << "the palette a host may take itself";

    // Measured at scale 1, so the expected size is twice this number and does not depend on the
    // theme's actual font size.
    const int normal = QApplication::font().pixelSize();
    ASSERT_TRUE(store->setScale(2.0));
    EXPECT_EQ(QApplication::font().pixelSize(), 2 * normal);
    EXPECT_EQ(hostWindow.font().pixelSize(), 2 * normal);
}

// The two files over whole sessions of the real window: whatever a user's
// files hold, the program never alters, drops or chokes on it. Each test is
// named for what it protects.

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <csignal>
#include <string>
#include <tuple>

#include "app/application.h"
#include "app/run_loop.h"
#include "storage/file_limits.h"
#include "storage/ledger_file.h"
#include "storage/text_codec.h"
#include "tests/support/faulty_system_calls.h"
#include "tests/support/test_files.h"
#include "ui/dialogs/failure_message.h"
#include "ui/window/window_placement.h"
#include "window_fixture.h"

namespace nuvrel {
namespace {

using namespace std::string_literals;
using test::ReadBytes;
using test::WriteBytes;
namespace fs = std::filesystem;

// Runs the real window against prepared files and checks what is left on disk, how many failure
// messages came up and which system calls were made. A typical test writes its files, calls
// Start(), which reads them, then Stop(), which saves, and reads the files again; m_form is reset
// before another session begins in the same test. OwnLedger supplies a clean ledger for tests to
// damage in one place. The ReachablePosition and PlacedFrame tests need no window: they pass
// rectangles straight to the placement functions.
class FileSafety : public WindowTest {
 protected:
  // The ledger as the program writes it, with one cell's bytes replaced.
  static std::string OwnLedger(int column = -1, int row = -1, std::string_view cell = {}) {
    // The defaults of -1 match no row, so a call without arguments gives the clean ledger. Column
    // 0 of row 1 is the label of January.
    std::string bytes;
    const std::vector<std::string> lines = FreshLedgerLines();
    for (int r = 0; r < kLedgerRows; ++r) {
      std::string line = ToCp932(lines[static_cast<std::size_t>(r)]);
      // The cell goes in after the conversion to CP932, so it may hold bytes that no text converts
      // to. Quotes and commas can be searched for in converted bytes because the second byte of a
      // CP932 character is 0x40 or more.
      if (r == row) {
        std::size_t start = 0;
        // Each turn moves from one cell's opening quote to the next: in "a","b" the search from 0
        // finds 2, and adding 2 gives 4, the quote before b. The column must be one the line has.
        for (int c = 0; c < column; ++c) start = line.find("\",\"", start) + 2;
        const std::size_t end = line.find('"', start + 1);
        line.replace(start + 1, end - start - 1, cell);
      }
      bytes += line + "\r\n";
    }
    return bytes;
  }

  std::vector<std::string> Names() const { return test::NamesIn(m_dir); }
};

TEST_F(FileSafety, LabelsInAnotherEncodingAreWrittenBackByteForByte) {
  std::string ledger = OwnLedger(0, 1, "\xB0\xEC\xB7\xEE");  // "一月" in EUC-JP
  ledger.replace(ledger.find("\"\x82\x51\x8C\x8E\""), 6, "\"F\xE9vrier\"");  // "２月" in Latin-1
  WriteBytes(LedgerPath(), ledger);
  Start();
  EXPECT_EQ(m_messages, 0);
  Stop();
  EXPECT_EQ(ReadBytes(LedgerPath()), ledger);
}

TEST_F(FileSafety, UndecodableQuantityShowsTheMessageOnceAndKeepsItsBytes) {
  const std::string ledger = OwnLedger(3, 1, "1\x80");
  WriteBytes(LedgerPath(), ledger);
  Start();
  EXPECT_EQ(m_messages, 1);
  Stop();
  EXPECT_EQ(m_messages, 1);
  EXPECT_EQ(ReadBytes(LedgerPath()), ledger) << "nothing was registered, so nothing changed";
}

TEST_F(FileSafety, NulInTheSettingsLosesNothingAfterIt) {
  // The s at the end makes a std::string of the whole literal; built from a plain char pointer, it
  // would stop at the NUL.
  const std::string settings =
      "[Setup]\r\n; a comment with a NUL \0 in it\r\nE=0.5\r\nW=0.25\r\n"
      "[Form]\r\nWidth=790\r\nHeight=720\r\nLeft=30\r\nTop=40\r\n[Mine]\r\nkeep=me\r\n"s;
  WriteSettings(settings);
  MainWindow& form = Start();
  EXPECT_EQ(RateFields()[0]->text(), "0.5");
  EXPECT_EQ(RateFields()[1]->text(), "0.25");
  EXPECT_EQ(form.Geometry(), (WindowGeometry{790, 720, 30, 40}));
  Stop();
  const std::string saved = ReadSettings();
  // Everything before [Form] must come back as it was, NUL included. Rates the file lacked are
  // added after W, still inside [Setup], starting with G.
  const std::size_t rates = settings.find("[Form]");
  EXPECT_EQ(saved.substr(0, rates), settings.substr(0, rates));
  EXPECT_NE(saved.find("E=0.5\r\nW=0.25\r\nG=0.64\r\n"), std::string::npos);
  EXPECT_NE(saved.find("[Form]\r\nWidth=790\r\nHeight=720\r\nLeft=30\r\nTop=40\r\n[Mine]\r\nkeep=me\r\n"),
            std::string::npos);
}

TEST_F(FileSafety, TooLargeOrEndlessFilesGiveTheMessageAtOnceAndAreNeverOverwritten) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> settings;
    std::function<void(const fs::path&)> ledger;
    int messages;  // at start-up
  } cases[] = {
      {"settings linked to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
       [](const fs::path& f) { WriteBytes(f, OwnLedger()); }, 1},
      {"sparse 2 GB files", [](const fs::path& f) { test::MakeSparseFile(f, 2LL << 30); },
       [](const fs::path& f) { test::MakeSparseFile(f, 2LL << 30); }, 2},
      {"sparse 64 GB files", [](const fs::path& f) { test::MakeSparseFile(f, 64LL << 30); },
       [](const fs::path& f) { test::MakeSparseFile(f, 64LL << 30); }, 2},
      {"a 20 MB settings file", [](const fs::path& f) { WriteBytes(f, "[Mine]\r\n" + std::string(20 << 20, 'x')); },
       [](const fs::path& f) { WriteBytes(f, OwnLedger()); }, 1},
  };
  for (const auto& c : cases) {
    // Both names must be free, since create_symlink fails on one that exists. remove_all deletes
    // the link itself, not the device behind it.
    fs::remove_all(SettingsPath());
    fs::remove_all(LedgerPath());
    c.settings(SettingsPath());
    c.ledger(LedgerPath());
    // A link counts as 0, as file_size would follow it to a device. Had a save put a regular file
    // in its place, the later comparison would see that file's size instead.
    const auto stamp = [](const fs::path& f) { return fs::symlink_status(f).type() == fs::file_type::symlink ? 0 : fs::file_size(f); };
    const auto settingsSize = stamp(SettingsPath());
    const auto ledgerSize = fs::file_size(LedgerPath());
    m_messages = 0;
    Start();
    EXPECT_EQ(m_messages, c.messages) << c.what;
    nuvrel::testing::ClearFaults();
    Stop();
    EXPECT_EQ(m_messages, c.messages) << c.what << ": nothing refused at the end";
    EXPECT_EQ(stamp(SettingsPath()), settingsSize) << c.what;
    EXPECT_EQ(fs::file_size(LedgerPath()), ledgerSize) << c.what;
    // ClearFaults set the counters back before Stop, so this bounds what was read from there on.
    // One byte over the limit is enough to tell that a file is too large.
    EXPECT_LE(nuvrel::testing::Counts().bytesRead, static_cast<long>(kLedgerFileLimit + 1)) << c.what;
    m_form.reset();
  }
}

TEST_F(FileSafety, ShutDownSavesEachFileOnceWithOneFlush) {
  Start();
  // The rate change saved the ledger and its records with the settings
  // already: the end has only the window's rectangle left to save.
  SetRate(3, QStringLiteral("0.7"));
  EXPECT_NE(ReadSettings().find("G=0.7\r\n"), std::string::npos);
  nuvrel::testing::ClearFaults();
  Stop();
  EXPECT_EQ(m_messages, 0);
  // One rename and one flush mean that one file was written; saving the ledger again as well would
  // raise both counts.
  EXPECT_EQ(nuvrel::testing::Counts().renames, 1);
  EXPECT_EQ(nuvrel::testing::Counts().syncs, 1);
  EXPECT_NE(ReadSettings().find("G=0.7\r\n"), std::string::npos);
}

// Signals sent while the files are being saved neither stop the saves nor
// close the failure message that reports a save that failed.
TEST_F(FileSafety, SignalsDuringTheSavesAreAbsorbed) {
  SetFailureMessageHook({});  // the real, blocking dialog
  WriteSettings("");          // a regular file where the settings folder should be
  QString shown;
  // Runs inside the program's event loop. The hook is set before SIGTERM is raised, so it is in
  // place when the shut-down makes its first system call, and four more signals then arrive in the
  // midst of the saves.
  QTimer::singleShot(50, [] {
    nuvrel::testing::RunAtStep(1, [] {
      for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGTERM}) std::raise(signal);
    });
    std::raise(SIGTERM);
  });
  // Fires while the dialog is open and has to close it, or RunProgram would not return. If the
  // signals had closed it already, shown would stay empty and the check of its text would fail.
  QTimer::singleShot(400, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) shown = box->text();
    CloseFailureMessage();
  });
  RunProgram(*Application::instance(), {SettingsPath() / "nuvl.ini", "co2.csv"});
  EXPECT_GE(nuvrel::testing::StepsTaken(), 1) << "the signals came during the saves";
  EXPECT_EQ(shown, "設定に問題があります");
  EXPECT_EQ(ReadLedger(), FreshLedgerLines());
}

// A size stored on a larger monitor or at a smaller scale factor: the
// window, its least size given way, opens wholly on the screen.
TEST_F(FileSafety, WindowStoredLargerThanTheScreenOpensWithinIt) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  WriteSettings("[Form]\r\nWidth=790\r\nHeight=" + std::to_string(screen.height() + 500) + "\r\nLeft=100\r\nTop=100\r\n");
  MainWindow& form = Start();
  // pos() is the corner of the frame, but size() leaves the frame out, so its width and height are
  // added.
  const QRect frame(form.pos(), form.size() + QSize(MainWindow::kFrameWidth, MainWindow::kFrameHeight));
  EXPECT_TRUE(screen.contains(frame)) << frame.height() << " in " << screen.height();
  EXPECT_LE(form.minimumHeight() + MainWindow::kFrameHeight, screen.height());
}

TEST_F(FileSafety, WindowStoredOffEveryScreenOpensOnTheNearestOne) {
  const std::string settings = "[Form]\r\nWidth=700\r\nHeight=400\r\nLeft=99999999\r\nTop=-99999999\r\n";
  WriteSettings(settings);
  MainWindow& form = Start();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const WindowGeometry geometry = form.Geometry();
  // QRect::right() is left + width - 1, the last column inside, so the two right edges meet at one
  // more than that.
  EXPECT_EQ(geometry.left + geometry.width, screen.right() + 1);
  EXPECT_EQ(geometry.top, screen.top());
  EXPECT_EQ(ReadSettings(), settings) << "the stored values change only when the window is saved";
  Stop();
  EXPECT_NE(ReadSettings().find("Left=" + std::to_string(geometry.left) + "\r\nTop=" + std::to_string(geometry.top)),
            std::string::npos)
      << ReadSettings();
}

TEST(ReachablePosition, MovesOnlyAWindowWhoseTitleBarShowsOnNoScreen) {
  // The second screen covers x from 1920 to 3199 and y from 200 to 1223, which leaves a gap above
  // it. A window far to the right is brought back to 3200 - 790 = 2410, and one far down on the
  // first screen to 1080 - 670 = 410.
  const QList<QRect> twoScreens = {QRect(0, 0, 1920, 1080), QRect(1920, 200, 1280, 1024)};
  const struct {
    const char* what;
    WindowGeometry frame;
    QList<QRect> screens;
    QPoint position;
  } cases[] = {
      {"on the screen", {790, 670, 200, 200}, twoScreens, {200, 200}},
      {"partly off to the left", {790, 670, -50, 200}, twoScreens, {-50, 200}},
      {"on the second screen", {790, 670, 2000, 300}, twoScreens, {2000, 300}},
      {"far right", {790, 670, 99999999, 300}, twoScreens, {3200 - 790, 300}},
      {"far down-left", {790, 670, -99999999, 99999999}, twoScreens, {0, 1080 - 670}},
      {"on an unplugged third screen", {790, 670, 3300, 400}, twoScreens, {3200 - 790, 400}},
      {"above the second screen, in the gap", {790, 670, 2500, 0}, twoScreens, {3200 - 790, 200}},
      {"title bar above the screen", {790, 670, 100, -100}, twoScreens, {100, 0}},
      {"only a sliver of the title bar shows", {790, 670, 1900, -20}, {QRect(0, 0, 1920, 1080)}, {1130, 0}},
      {"larger than the screen", {790, 670, 5000, 5000}, {QRect(0, 0, 640, 480)}, {0, 0}},
      {"the extremes of the stored numbers", {790, 670, INT32_MAX, INT32_MIN}, twoScreens, {3200 - 790, 200}},
      {"no screen at all", {790, 670, 99999999, 0}, {}, {99999999, 0}},
  };
  // A window 50 pixels off to the left stays, but one at 1900 on a screen 1920 wide moves to 1920
  // - 790 = 1130. The row of extremes needs sums wider than 32 bits, since INT32_MAX + 790 does
  // not fit in an int.
  for (const auto& c : cases) EXPECT_EQ(ReachablePosition(c.frame, c.screens), c.position) << c.what;
}

// A stored size larger than the screen it opens on shrinks to that screen
// and the window comes wholly onto it; a size that fits keeps its place.
TEST(PlacedFrame, ShrinksAWindowLargerThanItsScreenOntoIt) {
  // 1280 x 1024 at a scale factor of 2, under a 24-pixel panel.
  const QRect doubled(0, 0, 640, 500);
  const QList<QRect> twoScreens = {QRect(0, 0, 1920, 1080), QRect(1920, 200, 1280, 1024)};
  // In "too wide only", 790 x 400 at (100, 50) becomes 640 wide and starts at 0, but keeps its
  // height and top, as 50 + 400 is within 500. On the second screen a height of 1100 becomes 1024,
  // which moves the top from 300 to 200.
  const struct {
    const char* what;
    WindowGeometry frame;
    QList<QRect> screens;
    WindowGeometry placed;
  } cases[] = {
      {"fits", {790, 670, 200, 200}, twoScreens, {790, 670, 200, 200}},
      {"fits, partly off to the left", {790, 670, -50, 200}, twoScreens, {790, 670, -50, 200}},
      {"stored at a scale factor of 1", {790, 704, 200, 200}, {doubled}, {640, 500, 0, 0}},
      {"too wide only", {790, 400, 100, 50}, {doubled}, {640, 400, 0, 50}},
      {"too tall for the second screen", {790, 1100, 2000, 300}, twoScreens, {790, 1024, 2000, 200}},
      {"too large and off every screen", {790, 704, 99999999, 300}, {doubled}, {640, 500, 0, 0}},
      {"no screen at all", {790, 704, 5, 6}, {}, {790, 704, 5, 6}},
  };
  for (const auto& c : cases) {
    const WindowGeometry placed = PlacedFrame(c.frame, c.screens);
    EXPECT_EQ(std::tie(placed.width, placed.height, placed.left, placed.top),
              std::tie(c.placed.width, c.placed.height, c.placed.left, c.placed.top))
        << c.what;
  }
}

// A file named co2.csv that is not the ledger the program wrote: before the
// first save replaces it, its bytes are kept beside it; a ledger the
// program wrote itself never leaves a copy.
TEST_F(FileSafety, FileTheSaveWouldShortenIsKeptBesideItFirst) {
  std::string binary(4096, '\0');
  // 7919 is odd, so each run of 256 bytes holds every byte value once, in a fixed order. The first
  // NUL is at index 61 and the first line feed only at 211, so no line feed comes before the NUL.
  for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 7919 + 13) % 256);
  std::string longText;
  while (longText.size() < (2u << 20)) longText += "time,co2_ppm,temperature\r\n2026-01-01T00:00,415,21.5\r\n";
  std::string eighteen = OwnLedger() + "\"a user's note\"\r\n";
  std::string fourteen = OwnLedger();
  // The inner find gives the end of the first line and the outer one the end of the second, so the
  // two extra cells are added to the January line, before its CR LF.
  fourteen.insert(fourteen.find("\r\n", fourteen.find("\r\n") + 2), ",\"12\",\"13\"");
  std::string nul = OwnLedger();
  nul.insert(nul.size() / 2, "\0 and what follows it"s);
  std::string utf8(kUtf8ByteOrderMark);
  for (const std::string& line : FreshLedgerLines()) utf8 += line + "\r\n";
  std::string crCrLf;
  for (const std::string& line : FreshLedgerLines()) crCrLf += ToCp932(line) + "\r\r\n";
  const struct {
    const char* what;
    std::string bytes;
    bool copied;
    bool read;  // false: refused at start-up, so never replaced
  } cases[] = {
      {"binary garbage, too few lines before its first NUL", binary, false, false},
      {"a 2 MB text", longText, false, false},
      {"18 lines", eighteen, true, true},
      {"14 fields on a line", fourteen, true, true},
      {"a NUL in the middle, before the seventeenth line", nul, false, false},
      {"CR CR LF line ends", crCrLf, true, true},
      {"saved again as UTF-8", utf8, true, true},
      {"a clean file written by the program", OwnLedger(), false, true},
  };
  for (const auto& c : cases) {
    // Copies from the case before must go too: with co2.csv.bak already taken, the next copy would
    // get another name.
    for (const std::string& name : Names()) fs::remove_all(m_dir / name);
    WriteBytes(LedgerPath(), c.bytes);
    Start();
    // The window says so while it is there to say it, naming the copy.
    const QLabel* notice = Child<QLabel>("Notice");
    EXPECT_EQ(!notice->isHidden(), c.copied) << c.what;
    if (c.copied) {
      EXPECT_TRUE(notice->text().contains(QStringLiteral("co2.csv.bak"))) << c.what;
      EXPECT_EQ(notice->text().contains(QStringLiteral("UTF-8")), c.bytes == utf8) << c.what;
    }
    ::testing::internal::CaptureStderr();
    Stop();
    const std::string said = ::testing::internal::GetCapturedStderr();
    m_form.reset();
    // Both lists are in sorted order, as the comparison needs. nuvl.ini is there in each case
    // because the shut-down creates it.
    const std::vector<std::string> expected = c.copied ? std::vector<std::string>{"co2.csv", "co2.csv.bak", "nuvl.ini"}
                                                       : std::vector<std::string>{"co2.csv", "nuvl.ini"};
    EXPECT_EQ(Names(), expected) << c.what;
    if (c.copied) {
      EXPECT_EQ(ReadBytes(m_dir / "co2.csv.bak"), c.bytes) << c.what;
      EXPECT_NE(said.find("co2.csv.bak"), std::string::npos) << c.what;
    }
    // Counts whole lines, so one unrelated warning on stderr during Stop would fail the case as
    // well.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.copied ? 1 : 0) << c.what << ": " << said;
    const std::string saved = ReadBytes(LedgerPath());
    if (c.read) {
      EXPECT_TRUE(IsLedgerAsWritten(saved)) << c.what;
    } else {
      EXPECT_EQ(saved, c.bytes) << c.what;
    }
  }
}

TEST_F(FileSafety, SecondSessionDoesNotOverwriteTheFirstCopy) {
  const std::string first = OwnLedger() + "first\r\n";
  const std::string second = OwnLedger() + "second\r\n";
  WriteBytes(LedgerPath(), first);
  Start();
  Stop();
  m_form.reset();
  Start();  // the program's own file now: no copy
  Stop();
  m_form.reset();
  WriteBytes(LedgerPath(), second);
  Start();
  EXPECT_TRUE(Child<QLabel>("Notice")->text().contains(QStringLiteral("co2.csv.1.bak")));
  Stop();
  // The '1' sorts before the 'b', which puts the second copy ahead of the first.
  EXPECT_EQ(Names(), (std::vector<std::string>{"co2.csv", "co2.csv.1.bak", "co2.csv.bak", "nuvl.ini"}));
  EXPECT_EQ(ReadBytes(m_dir / "co2.csv.bak"), first);
  EXPECT_EQ(ReadBytes(m_dir / "co2.csv.1.bak"), second);
}

}  // namespace
}  // namespace nuvrel

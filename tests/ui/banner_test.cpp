// The banner engine is a module the window loads only for a real banner.

#include <QPluginLoader>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "storage/file_locations.h"
#include "tests/support/environment.h"
#include "ui/widgets/banner_engine.h"
#include "ui/widgets/banner_view.h"
#include "window_fixture.h"

namespace nuvrel {
namespace {

bool EngineLibraryLoaded() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find("libQt6WebEngineCore") != std::string::npos;
}

TEST(BannerHost, OnlyNamesThatCanResolveLeadAnywhere) {
  const struct {
    const char* host;
    bool resolves;
  } cases[] = {
      {"nuvrel.invalid", false}, {"NUVREL.INVALID.", false}, {"invalid", false},     {"", false},
      {"banner.example", true},  {"invalid.example", true},  {"example.invalidx", true},
  };
  for (const auto& c : cases) EXPECT_EQ(HostCanResolve(c.host), c.resolves) << c.host;
}

TEST(BannerModule, IsLookedForBesideTheProgramThenInTheInstalledTree) {
  const auto candidates = BannerModuleCandidates("/opt/app/bin");
  ASSERT_GE(candidates.size(), 2u);
  EXPECT_EQ(candidates[0], "/opt/app/bin/nuvrel-banner.so");
  EXPECT_EQ(candidates[1], "/opt/app/bin/../lib/nuvrel/nuvrel-banner.so");
}

TEST(BannerModule, OffersTheEngineInterface) {
  QPluginLoader loader(QStringLiteral(NUVREL_BANNER_MODULE));
  EXPECT_NE(qobject_cast<BannerEngine*>(loader.instance()), nullptr) << loader.errorString().toStdString();
}

class Banner : public WindowTest {};

TEST_F(Banner, DefaultWindowNeverLoadsTheEngine) {
  if (EngineLibraryLoaded()) GTEST_SKIP() << "an earlier test in this process loaded the engine";
  test::ScopedEnvironment sandbox("QTWEBENGINE_DISABLE_SANDBOX", "1");  // allowed even as root
  MainWindow& form = Start();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTest::qWait(50);
  EXPECT_FALSE(BannerArea()->EngineStarted());
  EXPECT_FALSE(EngineLibraryLoaded());
  EXPECT_FALSE(BannerWanted("nuvrel.invalid"));
}

TEST_F(Banner, MissingModuleLeavesTheAreaEmptyWithOneLine) {
  // The test program's folder holds no module.
  ASSERT_TRUE(FindBannerModule(ProgramFolder()).empty() ||
              FindBannerModule(ProgramFolder()).parent_path() != ProgramFolder());
  WriteSettings("[Banner]\r\nHost=banner.example\r\n");
  std::string log;
  bool exposed = false;
  {
    test::ScopedEnvironment sandbox("QTWEBENGINE_DISABLE_SANDBOX", "1");
    test::StderrCapture capture(m_dir / "stderr.txt");
    MainWindow& form = Start();
    form.show();
    exposed = QTest::qWaitForWindowExposed(&form);
    QTest::qWait(50);
    log = capture.Text();
  }
  ASSERT_TRUE(exposed);
  if (!FindBannerModule(ProgramFolder()).empty()) GTEST_SKIP() << "a module is installed on this machine";
  EXPECT_FALSE(BannerArea()->EngineStarted());
  EXPECT_EQ(m_messages, 0);
  // Qt may add its own warnings about the test platform; ours is one line.
  std::istringstream in(log);
  std::vector<std::string> ours;
  for (std::string line; std::getline(in, line);) {
    if (line.find("nuvrel") != std::string::npos) ours.push_back(line);
  }
  ASSERT_EQ(ours.size(), 1u);
  EXPECT_NE(ours[0].find("nuvrel-banner.so"), std::string::npos) << ours[0];
  EXPECT_EQ(Cell(9, 14), "0") << "the rest of start-up went on";
}

}  // namespace
}  // namespace nuvrel

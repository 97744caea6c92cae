// A change of the year that touches several files is one step whatever the
// moment of a kill: the next start finds the files before it or after it,
// never the settings file of one beside the months of the other.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

#include "storage/settings_file.h"
#include "tests/model/model_fixture.h"
#include "tests/support/faulty_system_calls.h"
#include "tests/support/test_files.h"

namespace nuvrel::test {
namespace {

constexpr int kElectricityPrice = 9;

using Action = std::function<void(YearModel&)>;

// In a child: the year opened over `folder`, `prepare` run, then `act` run
// and the process killed at its `step`-th system call. True when the kill
// came before `act` was done.
bool KilledDuring(const std::filesystem::path& folder, const Action& prepare, const Action& act, long step) {
  const pid_t child = ::fork();
  if (child == 0) {
    try {
      OpenedYear year(folder);
      prepare(year.Model());
      nuvrel::testing::KillAtStep(step);
      act(year.Model());
      // A change the model could not save is no change made whole.
      if (!year.SaveFailures().empty()) ::_exit(3);
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "the change failed at step " << step << " (exit " << WEXITSTATUS(status) << ")";
  }
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The files as the next start leaves them, once it has settled what a kill
// stopped.
RecordBytes AfterStart(const std::filesystem::path& folder) {
  OpenedYear year(folder);
  return BytesIn(folder);
}

struct Change {
  const char* name;
  Action prepare;
  Action act;
};

void ChangeRate(YearModel& model) { model.ChangeRate(kElectricityPrice, "31", 7); }
void SetTarget(YearModel& model) { model.SetTarget(YearTarget{5, TargetBase{}}); }

const Change kChanges[] = {
    {"RateChange", [](YearModel&) {}, ChangeRate},
    {"UndoOfRateChange", ChangeRate, [](YearModel& m) { m.Undo(); }},
    {"RedoOfRateChange",
     [](YearModel& m) {
       ChangeRate(m);
       m.Undo();
     },
     [](YearModel& m) { m.Redo(); }},
    {"Registration", [](YearModel&) {}, [](YearModel& m) { m.Register(7, Quantities({420, 21, 9, 0, 28, 0, 0, 4})); }},
    {"Restore", [](YearModel&) {},
     [](YearModel& m) {
       LedgerTable earlier = m.Table();
       earlier.ResetValues();
       m.Restore(earlier, MonthRecords(), std::nullopt);
     }},
    {"Target", [](YearModel&) {}, SetTarget},
    // The ledger, its records and the target go back together.
    {"RestoreOfAnEarlierTarget", SetTarget,
     [](YearModel& m) {
       LedgerTable earlier = m.Table();
       earlier.ResetValues();
       m.Restore(earlier, MonthRecords(), YearTarget{12, TargetBase{TargetBaseKind::KeptYear, 2025}});
     }},
    {"UndoOfTarget", SetTarget, [](YearModel& m) { m.Undo(); }},
};

class KilledAtEveryStep : public ::testing::TestWithParam<Change> {};

TEST_P(KilledAtEveryStep, LeavesTheRecordBeforeOrAfter) {
  const Change& change = GetParam();
  TempFolder start;
  WriteSettingsFile(start / "nuvl.ini", RateSettings(), WindowGeometry());
  {
    OpenedYear year(start.path());
    for (int month = 1; month <= 6; ++month) {
      year.Model().Register(month, Quantities({300 + month, 20, 11, 0, 30, 0, 0, 3}));
    }
  }
  // The two states a kill may leave, as a start leaves them.
  RecordBytes before;
  RecordBytes after;
  {
    TempFolder scratch;
    WriteRecord(scratch.path(), BytesIn(start.path()));
    OpenedYear year(scratch.path());
    change.prepare(year.Model());
    before = BytesIn(scratch.path());
    change.act(year.Model());
    after = BytesIn(scratch.path());
  }
  ASSERT_NE(before, after);
  ASSERT_EQ(AfterStart(start.path()), BytesIn(start.path()));

  long steps = 0;
  for (long step = 1; step < 400; ++step) {
    TempFolder folder;
    WriteRecord(folder.path(), BytesIn(start.path()));
    const bool killed = KilledDuring(folder.path(), change.prepare, change.act, step);
    const RecordBytes found = AfterStart(folder.path());
    EXPECT_TRUE(found == before || found == after) << "killed at step " << step;
    if (!killed) {
      EXPECT_EQ(found, after) << "done after step " << step;
      steps = step;
      break;
    }
  }
  EXPECT_GT(steps, 1) << "the change never ran to its end";
}

INSTANTIATE_TEST_SUITE_P(Model, KilledAtEveryStep, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nuvrel::test

// The updater as a real program, with stand-ins for the programs of a job.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/win/sync.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"
#include "update/tests/update_test_env.h"

using pelk::testing::ListFiles;
using pelk::testing::ReadFile;
using pelk::testing::ReadLines;
using pelk::testing::TempProgramFolder;
using pelk::testing::WriteFile;
using updtest::Child;

namespace {

// "[sys]" with the three counts and the application name, then the sections.
std::string Job(int tps, int files, int execs, const std::string& sections, const std::string& sys = {}) {
  // The extra sys lines go before the sections, because keys belong to the last header above them.
  // The counts are not derived from sections, so the caller has to keep the two in step.
  return "[sys]\nappn=till\ntps=" + std::to_string(tps) + "\nfiles=" + std::to_string(files) +
         "\nexecs=" + std::to_string(execs) + "\n" + sys + sections;
}

// The updater copied into a fresh program folder, with the installer
// stand-in beside it as "installer".
class UpdaterTest : public ::testing::Test {
 protected:
  UpdaterTest() {
    EXPECT_TRUE(updtest::CopyProgram(UPDATE_PATH, dir_.NativePath("update")));
    EXPECT_TRUE(updtest::CopyProgram(STANDIN_INSTALLER_PATH, dir_.NativePath("installer")));
  }

  void WriteJob(const std::string& text, const std::string& name = "upc.ini") {
    ASSERT_TRUE(WriteFile(dir_.NativePath(name), text));
    // The updater refuses a job file that its group can write, so the mode is fixed here instead
    // of depending on the umask.
    ASSERT_EQ(chmod(dir_.NativePath(name).c_str(), 0600), 0);
  }

  // The updater's exit code (-1 when it did not end normally in time).
  // With a shell script, the updater runs through it as $0 "$@".
  int Run(const std::vector<std::string>& args, std::vector<std::string> env = {}, int ms = 60000,
          const std::string& script = {}) {
    // All three logs go to the test's own folder, where Record, View and the main program test
    // read them back.
    env.push_back("PELK_UPDATE_VIEW_LOG=" + dir_.NativePath("view.log"));
    env.push_back("PELK_STANDIN_RECORD=" + dir_.NativePath("record.txt"));
    env.push_back("PELK_STANDIN_MAIN_RECORD=" + dir_.NativePath("main.txt"));
    bool hasWait = false;
    // A test that sets its own wait keeps it; the others get 20 ms so that waiting for processes
    // does not slow them down.
    for (const std::string& e : env) hasWait |= e.starts_with("PELK_UPDATE_WAIT_MS=");
    if (!hasWait) env.push_back("PELK_UPDATE_WAIT_MS=20");
    std::vector<std::string> argv = args;
    std::string exe = dir_.NativePath("update");
    if (!script.empty()) {
      // After -c and the script, the shell takes the next argument as $0, so exe becomes $0 and
      // the updater's arguments become $@.
      argv.insert(argv.begin(), {"-c", script, exe});
      exe = "/bin/sh";
    }
    // Started from "/", so relative names in a job work only if the updater resolves them against
    // its own folder.
    Child c = updtest::Start(exe, argv, env, "/");
    const auto status = updtest::Wait(c, ms);
    // A timeout and a death by signal both give -1, which no expected exit code equals.
    return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
  }

  std::vector<std::string> Record() const { return ReadLines(dir_.NativePath("record.txt")); }
  std::vector<std::string> View() const { return ReadLines(dir_.NativePath("view.log")); }
  bool Viewed(const std::string& line) const {
    for (const std::string& l : View())
      if (l == line) return true;
    return false;
  }

  // A stand-in main program under its own name in the program folder.
  Child StartMain(const std::string& name, const std::vector<std::string>& args = {}) {
    const std::string path = dir_.NativePath(name);
    // Copied only once: a second copy would have to open the program for writing while the first
    // instance is running it, which Linux refuses.
    if (access(path.c_str(), X_OK) != 0) {
      EXPECT_TRUE(updtest::CopyProgram(STANDIN_MAIN_PATH, path));
    }
    // Until the exec has happened, the child still carries the name of the test process. The
    // kernel cuts comm to 15 characters, so only that much of the name is compared, for up to 500
    // tries of 2 ms.
    Child c = updtest::Start(path, args);
    // Running once the snapshot can name it.
    for (int i = 0;
         i < 500 && ReadFile("/proc/" + std::to_string(c.pid) + "/comm").find(name.substr(0, 15)) != 0; ++i)
      usleep(2000);
    return c;
  }

  TempProgramFolder dir_;
};

const std::string kExecNamed = "[exec0]\nfile=installer\nparam=named\n";

}  // namespace

// The two job files differ only in the parameter, so the recorded word tells which of them the
// updater used.
TEST_F(UpdaterTest, CommandLine) {
  WriteJob(Job(0, 0, 1, "[exec0]\nfile=installer\nparam=default\n"));
  WriteJob(Job(0, 0, 1, kExecNamed), "job.ini");
  const struct {
    std::vector<std::string> args;
    const char* ran;  // the job that ran, or null
  } cases[] = {
      {{}, nullptr},
      {{"-start", "-silent"}, "default"},
      {{"/start", "-silent", "-ini", "job.ini"}, "named"},  // a bare name lies beside the updater
      {{"-START", "-silent", "-ini", "job.ini"}, nullptr},
      {{"start", "-silent", "-ini", "job.ini"}, nullptr},
      {{"-start", "-silent", "-ini"}, "default"},  // "-ini" last is ignored
      {{"-start", "-silent", "-ini", dir_.NativePath("job.ini")}, "named"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    // Removed before each case, so that a record from the case before cannot pass for a run of
    // this one.
    std::remove(dir_.NativePath("record.txt").c_str());
    // A command line the updater does not accept ends with 1 and runs nothing, so the exit code
    // and the record must agree.
    EXPECT_EQ(Run(c.args), c.ran ? 0 : 1);
    if (c.ran) {
      EXPECT_EQ(Record(), (std::vector<std::string>{c.ran, "--"}));
    } else {
      EXPECT_TRUE(Record().empty());
    }
  }
}

TEST_F(UpdaterTest, OneInstanceAtATime) {
  WriteJob(Job(0, 0, 1, kExecNamed));
  // The test process itself holds the updater's instance name. Both see the same folder of names,
  // because the child inherits the test's environment.
  HANDLE held = CreateSemaphoreW(nullptr, 1, 1, L"qv-update-program");
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(Run({"-start", "-silent"}), 1);
  EXPECT_TRUE(Record().empty());
  EXPECT_TRUE(View().empty()) << "ended before any window";
  CloseHandle(held);
  // The same command line succeeds once the name is free, so the refusal above came from the name
  // alone.
  EXPECT_EQ(Run({"-start", "-silent"}), 0);
  EXPECT_EQ(Record().size(), 2u);
}

TEST_F(UpdaterTest, EmptyJobEndsAtOnceWithSuccess) {
  // All counts are zero, so the run goes straight from the opening caption to the closing message.
  WriteJob(Job(0, 0, 0, ""));
  EXPECT_EQ(Run({"-start"}), 0);
  // The caption takes the application name from appn in the job, not from the program's file name.
  EXPECT_TRUE(Viewed("caption=正在更新 till ..."));
  EXPECT_TRUE(Viewed("msgbox=更新完成。|till|cancel"));
  std::remove(dir_.NativePath("upc.ini").c_str());
  EXPECT_EQ(Run({"-start", "-silent"}), 0) << "no job file: nothing to do";
}

TEST_F(UpdaterTest, EndsListedProcesses) {
  // Two forced copies of one name, each in turn, and one that is not running.
  Child forced1 = StartMain("till-a");
  // Both copies share one name but only one tp entry is written, so a single entry has to end
  // every process of that name.
  Child forced2 = StartMain("till-a");
  WriteJob(Job(2, 0, 0, "[tp0]\nfile=till-a\nforceTerminate=1\n[tp1]\nfile=not-running\nforceTerminate=0\n"));
  // The second entry is unforced and matches nothing; a process that is not running counts as done
  // and not as a failure.
  EXPECT_EQ(Run({"-start", "-silent"}), 0);
  for (Child* c : {&forced1, &forced2}) {
    const auto status = updtest::Wait(*c, 5000);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL);
  }

  // One that ends by itself within the one-second waits ends the wait early,
  // unforced and without asking; the name matches without regard to case.
  Child polite = StartMain("till-b", {"3"});
  // Upper case in the job against lower case on disk, which makes this entry depend on the
  // case-blind match.
  WriteJob(Job(1, 0, 0, "[tp0]\nfile=TILL-B\nforceTerminate=0\n"));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Run({"-start"}, {"PELK_UPDATE_WAIT_MS=1000"}), 0);
  // Far below the 19 seconds or more that the forced test takes with the same wait setting, so the
  // updater must have stopped waiting early.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  const auto status = updtest::Wait(polite, 5000);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "it ended by itself, not forced";
  EXPECT_TRUE(Viewed("status=等待关闭TILL-B"));
  EXPECT_TRUE(Viewed("msgbox=更新完成。|till|cancel"));
  // The request to quit would be a message box; its absence shows that the user was never asked.
  for (const std::string& l : View()) EXPECT_EQ(l.find("msgbox=请退出"), std::string::npos) << l;
}

TEST_F(UpdaterTest, UnforcedProcessLeftToTheUserWhoCancels) {
  Child main = StartMain("till-c");
  // The installer entry is there only to prove that it does not run after the failed termination
  // step.
  WriteJob(Job(1, 0, 1, "[tp0]\nfile=till-c\nforceTerminate=0\n" + kExecNamed));
  // Not silent and without a scripted answer: the message box reports cancel, and that makes the
  // whole run fail.
  EXPECT_EQ(Run({"-start"}), 1);
  EXPECT_TRUE(Viewed("msgbox=请退出进程后重试：till-c|till|cancel"));
  EXPECT_TRUE(Viewed("msgbox=更新失败。|update|cancel"));
  EXPECT_TRUE(Record().empty()) << "a failed step skips the later ones";
  int status = 0;
  // With WNOHANG, 0 means the child exists and has not ended, so the updater left it alone.
  EXPECT_EQ(waitpid(main.pid, &status, WNOHANG), 0) << "still running";
  // The updater did not end this process, so the test has to.
  updtest::Reap(main);
}

TEST_F(UpdaterTest, ForcedTerminationAfterTheFullWait) {
  Child main = StartMain("till-d");
  WriteJob(Job(1, 0, 0, "[tp0]\nfile=till-d\nforceTerminate=1\n"));
  const auto start = std::chrono::steady_clock::now();
  // One second per wait instead of the usual 20 ms, which makes the number of waits measurable
  // from outside.
  EXPECT_EQ(Run({"-start", "-silent"}, {"PELK_UPDATE_WAIT_MS=1000"}), 0);
  const auto took = std::chrono::steady_clock::now() - start;
  // At one second each, this means at least nineteen waits before force is used; the upper bound
  // catches a run that waits much longer.
  EXPECT_GE(took, std::chrono::seconds(19));
  EXPECT_LT(took, std::chrono::seconds(30));
  const auto status = updtest::Wait(main, 5000);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFSIGNALED(*status));
}

TEST_F(UpdaterTest, CopiesRelativeAndAbsolutePaths) {
  ASSERT_TRUE(WriteFile(dir_.NativePath("payload.bin"), std::string(100000, 'p')));
  // An unusual mode, so finding it on the copy shows that it came from the source and not from a
  // default.
  ASSERT_EQ(chmod(dir_.NativePath("payload.bin").c_str(), 0750), 0);
  ASSERT_EQ(mkdir(dir_.NativePath("sub").c_str(), 0700), 0);
  // The destination exists already with other content, so this copy has to replace a file and not
  // just create one.
  ASSERT_TRUE(WriteFile(dir_.NativePath("sub/out.bin"), "old"));
  // file0 uses relative names and a backslash as separator, file1 absolute native paths; both read
  // the same payload.
  WriteJob(Job(0, 2, 0,
               "[file0]\nsrc=payload.bin\ndst=sub\\out.bin\n[file1]\nsrc=" + dir_.NativePath("payload.bin") +
                   "\ndst=" + dir_.NativePath("abs.bin") + "\n"));
  EXPECT_EQ(Run({"-start", "-silent"}), 0);
  EXPECT_EQ(ReadFile(dir_.NativePath("sub/out.bin")), std::string(100000, 'p'));
  EXPECT_EQ(ReadFile(dir_.NativePath("abs.bin")), std::string(100000, 'p'));
  struct stat st {};
  ASSERT_EQ(stat(dir_.NativePath("sub/out.bin").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0750u);
  // The folder holds nothing but the result, so the copy leaves no helper file behind on success
  // either.
  EXPECT_EQ(ListFiles(dir_.NativePath("sub")), std::vector<std::string>{"out.bin"});
}

TEST_F(UpdaterTest, FailedCopyLeavesTheDestinationWhole) {
  // One MiB, or 1,048,576 bytes, against a limit of 200 blocks of 512 bytes, or 102,400: the write
  // fails after it has begun, not at the open.
  ASSERT_TRUE(WriteFile(dir_.NativePath("payload.bin"), std::string(1 << 20, 'p')));
  ASSERT_TRUE(WriteFile(dir_.NativePath("out.bin"), "old"));
  const struct {
    const char* name;
    std::string file;
    bool sizeLimit;
  } cases[] = {
      {"missing source", "[file0]\nsrc=nothing.bin\ndst=out.bin\n", false},
      {"destination cannot open", "[file0]\nsrc=payload.bin\ndst=no-folder/out.bin\n", false},
      {"write fails", "[file0]\nsrc=payload.bin\ndst=out.bin\n", true},
  };
  // In the limited case the shell sets the limit and then execs the updater, so the limit stays
  // with that process and the exit code is the updater's own.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(dir_.NativePath("record.txt").c_str());
    // An installer entry follows the copy, so the empty record at the end shows that a failed copy
    // stops the job.
    WriteJob(Job(0, 1, 1, c.file + kExecNamed));
    // The file-size limit (512-byte blocks) is set for the updater alone.
    const int code =
        Run({"-start", "-silent"}, {}, 60000, c.sizeLimit ? "ulimit -f 200; exec \"$0\" \"$@\"" : "");
    EXPECT_EQ(code, 1);
    // The old content must survive in all three cases, including the one where writing had already
    // started.
    EXPECT_EQ(ReadFile(dir_.NativePath("out.bin")), "old");
    EXPECT_TRUE(ListFiles(dir_.NativePath(""), "out.bin.").empty()) << "no temporary file left";
    EXPECT_TRUE(Record().empty());
  }
}

TEST_F(UpdaterTest, ProgramResults) {
  // A null msgbox means that the case checks no message, as in the silent runs. In the case where
  // the user goes on, the single "ok" answers the question about the failed start, so the closing
  // box still logs cancel.
  const struct {
    const char* name;
    std::string exec;
    std::vector<std::string> args;
    std::vector<std::string> env;
    int code;
    const char* msgbox;
  } cases[] = {
      {"exit 0", kExecNamed, {"-start", "-silent"}, {}, 0, nullptr},
      {"non-zero exit, silent", kExecNamed, {"-start", "-silent"}, {"PELK_STANDIN_EXIT=3"}, 1, nullptr},
      {"non-zero exit",
       kExecNamed,
       {"-start"},
       {"PELK_STANDIN_EXIT=3"},
       1,
       "msgbox=更新失败。|update|cancel"},
      {"failed start, silent", "[exec0]\nfile=missing\n", {"-start", "-silent"}, {}, 1, nullptr},
      {"failed start, user goes on",
       "[exec0]\nfile=missing\n[exec1]\nfile=installer\nparam=named\n",
       {"-start"},
       {"PELK_UPDATE_VIEW_ANSWERS=ok"},
       0,
       "msgbox=更新完成。|till|cancel"},
      {"failed start, user cancels",
       "[exec0]\nfile=missing\n",
       {"-start"},
       {},
       1,
       "msgbox=更新失败。|update|cancel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with a fresh log; otherwise a message from an earlier case could satisfy
    // the check.
    std::remove(dir_.NativePath("view.log").c_str());
    // The count must match the sections: with a count of 1 the second program would be ignored,
    // and the case would not show that the job goes on.
    const int execs = c.exec.find("[exec1]") != std::string::npos ? 2 : 1;
    WriteJob(Job(0, 0, execs, c.exec));
    EXPECT_EQ(Run(c.args, c.env), c.code);
    if (c.msgbox) {
      EXPECT_TRUE(Viewed(c.msgbox));
    }
  }
  // Reads the log of the last case, the only one left after the removals in the loop. The question
  // names the full path, although the job gave only a bare name.
  EXPECT_TRUE(
      Viewed("msgbox=安装程序执行失败(2):" + dir_.NativePath("missing") + "  是否继续执行？|错误|cancel"));
}

TEST_F(UpdaterTest, RefusesFilesOthersCanChange) {
  WriteJob(Job(0, 0, 1, kExecNamed));
  // Adds write permission for the group to an otherwise valid job, so the mode is the only reason
  // left to refuse it.
  ASSERT_EQ(chmod(dir_.NativePath("upc.ini").c_str(), 0620), 0);
  EXPECT_EQ(Run({"-start", "-silent"}), 1) << "group-writable job file";
  EXPECT_TRUE(Record().empty());
  // Writes the job again with mode 0600, so the second refusal can come only from the program's
  // mode.
  WriteJob(Job(0, 0, 1, kExecNamed));
  ASSERT_EQ(chmod(dir_.NativePath("installer").c_str(), 0777), 0);
  EXPECT_EQ(Run({"-start", "-silent"}), 1) << "world-writable program";
  EXPECT_TRUE(Record().empty());
}

TEST_F(UpdaterTest, StartsTheMainProgramOnlyWhenAsked) {
  ASSERT_TRUE(updtest::CopyProgram(STANDIN_MAIN_PATH, dir_.NativePath("till")));
  // The 0 case runs first and both share one record file, so a start in that case would leave
  // extra lines in front of the expected ones.
  for (const char* isExecMain : {"0", "1"}) {
    SCOPED_TRACE(isExecMain);
    // The job has no steps, so the main program is the only thing that could be started.
    WriteJob(Job(0, 0, 0, "", std::string("isExecMain=") + isExecMain + "\nmain=till\nparam=1 \"a b\"\n"));
    EXPECT_EQ(Run({"-start", "-silent"}), 0);
  }
  // The one start records its arguments, split by the Windows rules.
  for (int i = 0; i < 500 && ReadLines(dir_.NativePath("main.txt")).size() < 3; ++i) usleep(10000);
  // Three lines complete one start; the extra 200 ms give an unwanted second start time to show
  // up.
  usleep(200000);
  // The quotes in param keep "a b" together, so the line gives two arguments and not three,
  // followed by the closing "--".
  EXPECT_EQ(ReadLines(dir_.NativePath("main.txt")), (std::vector<std::string>{"1", "a b", "--"}));
}

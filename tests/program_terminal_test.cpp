// The built program in a real pseudo-terminal (tmux, 80x25) on a fresh
// working directory: the correction question, the title screen, the main
// menu, the family prompt and the confirmed exit, checked on the screen the
// terminal shows; afterwards the terminal is clean and the settings saved.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

class Terminal {
 public:
  explicit Terminal(const fs::path& dir, int cols = 80, int rows = 25)
      : tmux_("tmux -L veldrano_test_" + std::to_string(::getpid())) {
    std::system((tmux_ + " kill-server 2>/dev/null").c_str());
    const std::string program = std::string(VELDRANO_EXE) + "; echo EXIT=$?; sleep 60";
    std::system((tmux_ + " new-session -d -s t -x " + std::to_string(cols) + " -y " + std::to_string(rows) + " -c '" +
                 dir.string() + "' '" + program + "'")
                    .c_str());
  }
  ~Terminal() { std::system((tmux_ + " kill-server 2>/dev/null").c_str()); }

  std::vector<std::string> screen() const {
    std::vector<std::string> lines;
    std::string text = run(tmux_ + " capture-pane -p -t t");
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      lines.push_back(text.substr(start, end - start));
    }
    lines.resize(25);
    return lines;
  }
  // Waits up to ten seconds for the text anywhere on the screen.
  bool wait_for(const std::string& text) const {
    for (int i = 0; i < 200; ++i) {
      for (const std::string& line : screen()) {
        if (line.find(text) != std::string::npos) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void type(const std::string& keys) const {
    std::system((tmux_ + " send-keys -t t -l -- '" + keys + "'").c_str());
  }
  // Bytes as the terminal would send them, in hexadecimal ("1b 5b 34 7e").
  void raw(const std::string& hex) const { std::system((tmux_ + " send-keys -t t -H " + hex).c_str()); }
  void resize(int cols, int rows) const {
    std::system((tmux_ + " resize-window -t t -x " + std::to_string(cols) + " -y " + std::to_string(rows)).c_str());
  }

 private:
  std::string tmux_;
};

// Row of the screen from a column, as the terminal shows it (UTF-8; every
// frame and shading glyph is one cell).
std::string cells(const std::string& line, int col, int count) {
  std::size_t i = 0;
  auto next = [&] {
    unsigned char c = line[i];
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  };
  for (int k = 0; k < col && i < line.size(); ++k) next();
  std::size_t from = i;
  for (int k = 0; k < count && i < line.size(); ++k) next();
  return line.substr(from, i - from);
}

TEST(Terminal, TitleMainMenuFamilyPromptAndExitOnAFreshDirectory) {
  if (std::system("command -v tmux >/dev/null") != 0) GTEST_SKIP() << "tmux is not installed";
  const fs::path office = fs::temp_directory_path() / ("veldrano_terminal_" + std::to_string(::getpid()));
  const fs::path dir = office / "RENTA18";
  fs::remove_all(office);
  ASSERT_EQ(std::system((std::string(VELDRANO_DATA_EXE) + " install " + dir.string() + " >/dev/null").c_str()), 0);
  {
    Terminal t(dir);
    ASSERT_TRUE(t.wait_for("MODIFICACION CARATULAS"));
    EXPECT_EQ(cells(t.screen()[23], 4, 29), "¿ OPCION ?    [ ]  [-] Salir ");
    t.type("-");
    ASSERT_TRUE(t.wait_for("Pulse cualquier tecla para continuar . . ."));
    EXPECT_EQ(cells(t.screen()[2], 0, 2), "╔═");
    t.type("x");
    ASSERT_TRUE(t.wait_for("MENU DE VELDRANO-18"));
    std::vector<std::string> menu = t.screen();
    EXPECT_EQ(cells(menu[3], 29, 21), " MENU DE VELDRANO-18 ");
    EXPECT_EQ(cells(menu[8], 18, 26), "[1] Preparar Declaraciones");
    EXPECT_EQ(cells(menu[18], 18, 23), "[6] Utilidades Despacho");
    EXPECT_EQ(cells(menu[23], 4, 28), "¿ OPCION ?    [ ]  [-] Salir");
    t.type("1");
    ASSERT_TRUE(t.wait_for("FAMILIA"));
    std::vector<std::string> family = t.screen();
    EXPECT_EQ(cells(family[3], 25, 28), " 1.- PREPARAR DECLARACIONES ");
    EXPECT_EQ(cells(family[23], 4, 11), "¿ FAMILIA ?");
    EXPECT_EQ(cells(family[23], 22, 34), "(.) Buscar / (-) Salir / (+) Alta ");
    t.type("-");
    ASSERT_TRUE(t.wait_for("MENU DE VELDRANO-18"));
    t.type("-");
    ASSERT_TRUE(t.wait_for("SEGURO"));
    std::vector<std::string> exit = t.screen();
    EXPECT_EQ(cells(exit[3], 29, 20), " SALIR DEL PROGRAMA ");
    EXPECT_EQ(cells(exit[23], 4, 46), "¿ SEGURO ?    [ ]  [+] Sí / [-] Volver al Menú");
    t.type("+");
    ASSERT_TRUE(t.wait_for("EXIT=0"));
    for (const std::string& line : t.screen()) EXPECT_EQ(line.find("║"), std::string::npos) << line;
  }
  EXPECT_TRUE(fs::exists(dir / "RENMEMOR.MEM"));
  EXPECT_TRUE(fs::exists(dir / "LISTA18.NDX"));
  EXPECT_FALSE(fs::exists(dir / "LISTA18.RES"));
  fs::remove_all(office);
}

// A working directory freshly installed under a temporary office folder.
class FreshOffice {
 public:
  explicit FreshOffice(const std::string& name)
      : office_(fs::temp_directory_path() / (name + std::to_string(::getpid()))), dir_(office_ / "RENTA18") {
    fs::remove_all(office_);
    installed_ = std::system((std::string(VELDRANO_DATA_EXE) + " install " + dir_.string() + " >/dev/null").c_str()) == 0;
  }
  ~FreshOffice() { fs::remove_all(office_); }
  bool installed() const { return installed_; }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path office_, dir_;
  bool installed_ = false;
};

// Home and End as tmux, PuTTY, the Linux console and rxvt send them move in
// the family number instead of leaving or typing their digits.
TEST(Terminal, HomeAndEndSequencesAtTheFamilyPromptTypeNothing) {
  if (std::system("command -v tmux >/dev/null") != 0) GTEST_SKIP() << "tmux is not installed";
  FreshOffice office("veldrano_keys_");
  ASSERT_TRUE(office.installed());
  Terminal t(office.dir());
  ASSERT_TRUE(t.wait_for("MODIFICACION CARATULAS"));
  t.type("-");
  ASSERT_TRUE(t.wait_for("Pulse cualquier tecla para continuar . . ."));
  t.type("x");
  ASSERT_TRUE(t.wait_for("MENU DE VELDRANO-18"));
  t.type("1");
  ASSERT_TRUE(t.wait_for("FAMILIA"));
  const std::string before = cells(t.screen()[23], 0, 80);
  for (const char* seq : {"1b 5b 34 7e", "1b 5b 31 7e", "1b 5b 38 7e", "1b 5b 37 7e", "1b 4f 46", "1b 4f 48",
                          "1b 5b 46", "1b 5b 48", "1b 5b 39 39 7e"}) {
    t.raw(seq);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    std::vector<std::string> now = t.screen();
    EXPECT_EQ(cells(now[3], 25, 28), " 1.- PREPARAR DECLARACIONES ") << "after " << seq;
    EXPECT_EQ(cells(now[23], 0, 80), before) << "after " << seq;
  }
  t.type("-");
  ASSERT_TRUE(t.wait_for("MENU DE VELDRANO-18"));
  t.type("-");
  ASSERT_TRUE(t.wait_for("SEGURO"));
  t.type("+");
  EXPECT_TRUE(t.wait_for("EXIT=0"));
}

// Started in a window under 80x25 the program asks for a larger one and
// shows nothing else; enlarged, its first screen appears without a key.
TEST(Terminal, ASmallWindowAsksToBeEnlargedAndTheScreenAppearsOnceItIs) {
  if (std::system("command -v tmux >/dev/null") != 0) GTEST_SKIP() << "tmux is not installed";
  FreshOffice office("veldrano_small_");
  ASSERT_TRUE(office.installed());
  Terminal t(office.dir(), 72, 20);
  ASSERT_TRUE(t.wait_for("Amplíe la ventana a 80×25 como mínimo"));
  int shown = 0;
  for (const std::string& line : t.screen()) shown += line.find_first_not_of(' ') != std::string::npos ? 1 : 0;
  EXPECT_EQ(shown, 1);
  t.resize(80, 25);
  ASSERT_TRUE(t.wait_for("MODIFICACION CARATULAS"));
  EXPECT_EQ(cells(t.screen()[23], 4, 10), "¿ OPCION ?");
  t.resize(80, 24);
  ASSERT_TRUE(t.wait_for("Amplíe la ventana"));
  t.resize(90, 30);
  ASSERT_TRUE(t.wait_for("MODIFICACION CARATULAS"));
  t.type("-");
  ASSERT_TRUE(t.wait_for("Pulse cualquier tecla para continuar . . ."));
}

}  // namespace

// The manual page and --help list the same options: those of the command line
// (its OPTIONS section), those of the survey (the list in its SURVEY section)
// and those of slide and yield (their sections); and the page names no option
// that does not exist.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/run_program.h"

namespace azturn {
namespace {

using Names = std::set<std::string>;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The options in a help text: the lines "  -x,--name VALUE  what" under the
// headings of option groups (a heading is an unindented line ending in ':').
Names HelpOptions(const std::string& help) {
  Names names;
  bool in_options = false;
  for (const std::string& line : Lines(help)) {
    if (!line.empty() && line[0] != ' ' && line.back() == ':') {
      in_options = line != "Positionals:";
    } else if (line.empty()) {
      in_options = false;
    } else if (in_options && line.starts_with("  -")) {
      std::istringstream names_part(line.substr(2, line.find(' ', 2) - 2));
      for (std::string name; std::getline(names_part, name, ',');) names.insert(name);
    }
  }
  return names;
}

// The option names in a line of the page: "\-\-per" and "\-h" as the page writes them.
Names PageOptions(const std::string& line) {
  static const std::regex kOption(R"((?:^|[\s"(])(\\-(?:\\-)?[a-z][a-z-]*(?:\\-[a-z]+)*))");
  Names names;
  for (auto it = std::sregex_iterator(line.begin(), line.end(), kOption); it != std::sregex_iterator(); ++it) {
    std::string name = (*it)[1];
    for (std::size_t at; (at = name.find("\\-")) != std::string::npos;) name.replace(at, 2, "-");
    names.insert(name);
  }
  return names;
}

struct Page {
  std::map<std::string, Names> listed;  // the tags of each section's .TP entries
  Names mentioned;                      // every option named anywhere
};

Page ReadPage() {
  std::ifstream file(AZTURN_CLI_MANUAL);
  std::stringstream text;
  text << file.rdbuf();
  Page page;
  std::string section;
  bool tag_next = false;
  for (const std::string& line : Lines(text.str())) {
    const Names here = PageOptions(line);
    page.mentioned.insert(here.begin(), here.end());
    if (line.starts_with(".SH ")) {
      section = line.substr(4);
    } else if (line == ".TP") {
      tag_next = true;
      continue;
    } else if (tag_next) {
      page.listed[section].insert(here.begin(), here.end());
    }
    tag_next = false;
  }
  return page;
}

Names Cli(const std::vector<std::string>& args) {
  const testing::ProgramRun run = testing::RunProgram(AZTURN_CLI_PATH, args, "");
  EXPECT_EQ(run.status, 0) << run.err;
  return HelpOptions(run.out);
}

// The options a command word lists in the help under its own heading (as
// "    Target:"), indented under the word.
Names WordOptions(const std::string& help, const std::string& heading) {
  Names names;
  bool in_group = false;
  for (const std::string& line : Lines(help)) {
    if (line == "    " + heading + ":") {
      in_group = true;
    } else if (in_group && line.starts_with("      --")) {
      names.insert(line.substr(6, line.find(' ', 6) - 6));
    } else if (!line.starts_with("       ")) {
      in_group = false;
    }
  }
  return names;
}

TEST(CliManual, ListsTheOptionsOfTheHelp) {
  const Page page = ReadPage();
  const Names command_line = Cli({"--help"});
  const Names survey = Cli({"survey", "--help"});
  ASSERT_FALSE(command_line.empty());
  ASSERT_FALSE(survey.empty());
  EXPECT_EQ(page.listed.at("OPTIONS"), command_line);
  EXPECT_EQ(page.listed.at("SURVEY"), survey);
  const testing::ProgramRun help = testing::RunProgram(AZTURN_CLI_PATH, {"--help"}, "");
  const Names target = WordOptions(help.out, "Target");
  EXPECT_EQ(target, (Names{"--arc-only", "--arrive"}));
  EXPECT_EQ(page.listed.at("TARGET"), target);
  Names known = command_line;
  known.insert(survey.begin(), survey.end());
  // The words with options of their own list them in their sections.
  for (const auto& [word, section] : {std::pair{"slide", "SLIDE"}, std::pair{"yield", "YIELD"}}) {
    const Names own = Cli({word, "--help"});
    EXPECT_FALSE(own.empty()) << word;
    EXPECT_EQ(page.listed.at(section), own) << word;
    known.insert(own.begin(), own.end());
  }
  known.insert(target.begin(), target.end());
  for (const std::string& name : page.mentioned) EXPECT_TRUE(known.contains(name)) << name << " is no option";
}

}  // namespace
}  // namespace azturn

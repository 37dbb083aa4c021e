// The row printer on a table with every kind of cell: what each form writes of
// each kind, of an absent cell and of the columns the CSV form leaves out.

#include "cli/row_printer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace azturn::cli {
namespace {

using rows::CellKind;
using rows::InCsv;

constexpr std::array<rows::Column, 7> kColumns{{
    {"in", CellKind::Input},
    {"r", CellKind::Result},
    {"asked", CellKind::Result, InCsv::WhenAsked},
    {"n", CellKind::Number},
    {"const", CellKind::Word, InCsv::Never},
    {"w", CellKind::Word},
    {"m", CellKind::Message},
}};
using Printer = RowPrinter<kColumns>;
using Cells = Printer::Cells;

std::string Printed(const Printer& printer, const Cells& cells, const RowFacts& facts = {}) {
  std::string out;
  printer.AppendHeader(out);
  printer.AppendRow(out, cells, facts);
  return out;
}

TEST(RowPrinter, CsvQuotesTheTextsThatNeedItAndLeavesOutWhatIsNotAskedFor) {
  const Cells cells{"a,b", "1,5", "2", "-0.5", "steer", "ok", "say \"x\""};
  EXPECT_EQ(Printed(Printer(RowForm::Csv), cells),
            "in,r,n,w,m\n\"a,b\",\"1,5\",-0.5,ok,\"say \"\"x\"\"\"\n");
  EXPECT_EQ(Printed(Printer(RowForm::Csv, true), cells),
            "in,r,asked,n,w,m\n\"a,b\",\"1,5\",2,-0.5,ok,\"say \"\"x\"\"\"\n");
  // A plain row's inputs go as they are; an absent cell is an empty field.
  const Cells plain{"a,b", std::nullopt, std::nullopt, std::nullopt, "steer", "ok", ""};
  EXPECT_EQ(Printed(Printer(RowForm::Csv, true), plain, {.inputs_plain = true}),
            "in,r,asked,n,w,m\na,b,,,,ok,\n");
}

TEST(RowPrinter, JsonLinesHasEveryColumnAndNumbersAsNumbers) {
  const Cells cells{"a\"b", "1,5", std::nullopt, "-0.5", "steer", "ok", "line\n2"};
  EXPECT_EQ(Printed(Printer(RowForm::JsonLines), cells),
            "{\"in\":\"a\\\"b\",\"r\":\"1,5\",\"asked\":null,\"n\":-0.5,\"const\":\"steer\",\"w\":\"ok\","
            "\"m\":\"line\\n2\"}\n");
  const Cells none{"", std::nullopt, std::nullopt, std::nullopt, "steer", std::nullopt, ""};
  EXPECT_EQ(Printed(Printer(RowForm::JsonLines), none),
            "{\"in\":\"\",\"r\":null,\"asked\":null,\"n\":null,\"const\":\"steer\",\"w\":null,\"m\":\"\"}\n");
}

TEST(RowPrinter, TextShowsTheResultsAndNumbersAndStopsAFailedRowAtItsFirstGap) {
  const Cells cells{"in", "7.5", std::nullopt, "-0.5", "steer", "ok", "note"};
  EXPECT_EQ(Printed(Printer(RowForm::Text), cells), "r\t7.5\nasked\t-\nn\t-0.5\n");
  EXPECT_EQ(Printed(Printer(RowForm::Text), cells, {.complete = false}), "r\t7.5\n");
  std::string line;
  AppendTextLine(line, "Y", "9.962");
  EXPECT_EQ(line, "Y\t9.962\n");
}

}  // namespace
}  // namespace azturn::cli

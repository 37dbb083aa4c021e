#pragma once
// The inputs of a batch, broadcast to its rows as NumPy broadcasts: each input
// a column that gives the entry of any row without the GIL.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "calc/turn.h"
#include "command/input_entry.h"

namespace azturn::python {

// An argument as a NumPy array: an array as it is; anything else (a sequence, a
// scalar) as an array of its Python objects, so that each element keeps its own
// type (a str stays a text, a float its double value).
pybind11::array AsArray(pybind11::handle argument);

// The shape the arguments broadcast to (ValueError when they do not).
std::vector<pybind11::ssize_t> BroadcastShape(const std::vector<pybind11::array>& arrays);

// Maps the rows of the broadcast shape to the elements of one argument.
class RowIndex {
public:
  RowIndex(const pybind11::array& array, const std::vector<pybind11::ssize_t>& shape);
  std::size_t operator()(std::size_t row) const noexcept { return index_.empty() ? row : index_[row]; }

private:
  std::vector<std::int64_t> index_;  // empty when the argument has the broadcast shape
};

// One numeric input. A float or int array is taken as float64 values; a str
// array, or an array of Python objects each a str or a number, element by
// element. TypeError, naming the argument, for a bool (array or element) and
// for any other kind of element.
class InputColumn {
public:
  InputColumn(const pybind11::array& array, const std::vector<pybind11::ssize_t>& shape, const char* argument);
  InputColumn(const InputColumn&) = delete;
  InputColumn& operator=(const InputColumn&) = delete;

  // Valid while the column lives.
  InputEntry At(std::size_t row) const noexcept {
    const std::size_t element = index_(row);
    return numbers_ != nullptr ? InputEntry::Number(numbers_[element]) : entries_[element];
  }

private:
  pybind11::array_t<double> number_array_;  // keeps numbers_ alive
  const double* numbers_ = nullptr;
  std::string texts_;                        // the texts' bytes, one after another
  std::vector<InputEntry> entries_;          // one per element, when not all numbers
  RowIndex index_;
};

// The methods: each element a str; a word that names no method gives the row
// an error (its status), a non-str element a TypeError for the call. Read by
// the workers without the GIL.
class MethodColumn {
public:
  MethodColumn(const pybind11::array& array, const std::vector<pybind11::ssize_t>& shape);

  // The method of the row, or nothing when its word names none.
  std::optional<TTurnMode> At(std::size_t row) const;
  // The row's word, for the message of a word that names no method.
  std::string WordAt(std::size_t row) const;

private:
  // A str array: fixed-width UCS-4, NUL-padded. Each row is looked at where it
  // is, the method words set out the same way to compare with.
  std::string UnicodeWord(const char* element) const;
  pybind11::array unicode_;  // contiguous; none for an object array
  const char* unicode_data_ = nullptr;
  std::size_t item_ = 0;
  std::vector<std::pair<std::string, TTurnMode>> method_elements_;

  // An object array: each distinct word once, found again by its text.
  std::optional<std::uint32_t> FindWord(std::string_view word) const;
  std::uint32_t AddWord(std::string_view word);
  std::vector<std::optional<TTurnMode>> modes_;                 // by distinct word
  std::vector<std::string> words_;                              // by distinct word
  std::unordered_map<std::string, std::uint32_t> later_words_;  // the distinct words past the first few
  std::vector<std::uint32_t> word_of_;                          // by element

  RowIndex index_;
};

}  // namespace azturn::python

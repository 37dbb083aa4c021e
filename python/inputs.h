#pragma once
// One input of a call from Python, held for the command: a str as its UTF-8
// text (read as a typed text, '.' the decimal point), a number as its double.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <string>

#include "calc/turn.h"
#include "command/input_entry.h"

namespace azturn::python {

class HeldInput {
public:
  // Takes a str, an int, a float, or any other number that has a float value
  // (a NumPy scalar, a Fraction). Raises TypeError, naming the argument, for a
  // bool (True is not a number of degrees) and for anything else; OverflowError
  // for an int beyond the double range.
  HeldInput(pybind11::handle value, const char* argument);

  // Valid while this object lives.
  // The number's value; 0 for a text.
  double NumberValue() const noexcept { return value_; }
  InputEntry Entry() const noexcept { return number_ ? InputEntry::Number(value_) : InputEntry(text_); }

private:
  std::string text_;
  double value_ = 0;
  bool number_ = false;
};

// Whether the object is a bool: Python's or NumPy's.
bool IsBool(pybind11::handle value);

// The method of a word, "ninety", "hold" or "full" in any case ("Ninety",
// "HOLD"); ValueError with the command line's text for another word, TypeError
// for a method that is no str.
TTurnMode MethodOf(pybind11::handle method);

}  // namespace azturn::python

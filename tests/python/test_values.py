"""A result's float is the value of its text as float() reads it, in every call
and in the batch, up to the largest text a result can show: the largest double,
which shows as "1.79769313486232E308" (its 15 digits round past the double
range) and so reads as an infinity, never as 0."""

import math

import azturn
import numpy as np
import pytest

LARGEST_TEXT = "1.79769313486232E308"

# method, inputs (as the caller gives them), the result with the largest text:
# a rate of 1.26e-305 degrees per 100 stretches the ninety-degree turn's length
# to the largest double, and a negative rate gives it the other sign.
LARGEST = [
    ("ninety", (59.267, "965246.825", 1.260557936440494e-305, "965220.918"), "L", LARGEST_TEXT),
    ("ninety", (59.267, "965246.825", -1.260557936440494e-305, "965220.918"), "L", "-" + LARGEST_TEXT),
]


@pytest.mark.parametrize("method,inputs,name,text", LARGEST)
def test_the_largest_text_reads_as_float_reads_it_in_a_single_call(method, inputs, name, text):
    result = azturn.turn(method, *inputs)
    assert result.texts[name] == text
    assert getattr(result, name) == float(text) and math.isinf(float(text))
    row = azturn.all_methods(*inputs)[method]
    assert row.texts[name] == text and getattr(row, name) == float(text)


@pytest.mark.parametrize("method,inputs,name,text", LARGEST)
def test_the_largest_text_reads_as_float_reads_it_in_the_batch(method, inputs, name, text):
    # Among ordinary rows, which the batch proves, so that this row is the one
    # it calculates and reads back from its text.
    ordinary = ("hold", "30", "40", "3", "60")
    rows = [ordinary, (method, *inputs), ordinary]
    out = azturn.turn_many(*(list(column) for column in zip(*rows)), texts=True)
    assert list(out["status"]) == ["ok"] * 3
    assert out["texts"][name][1] == text
    assert out[name][1] == float(text)
    assert out["L"][0] == out["L"][2] == 332.062
    assert np.all(np.array([float(t) for t in out["texts"][name]]) == out[name])

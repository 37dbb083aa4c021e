"""The examples that help(azturn) and the README show give what they say."""

import doctest
import re

import azturn
import numpy as np
from conftest import SOURCE


def run_examples(text, name):
    parser = doctest.DocTestParser()
    test = parser.get_doctest(text, {"azturn": azturn, "np": np}, name, None, 0)
    runner = doctest.DocTestRunner(optionflags=doctest.NORMALIZE_WHITESPACE)
    runner.run(test)
    return runner.summarize(verbose=False), len(test.examples)


def test_the_docstrings_examples_hold():
    examples = 0
    for name in ("turn", "all_methods", "steer", "predict", "turn_many", "slide_sheet", "motor_yield", "target"):
        (failed, _), count = run_examples(getattr(azturn, name).__doc__, name)
        assert failed == 0, name
        examples += count
    assert examples >= 5


def test_the_readme_examples_hold():
    blocks = re.findall(r"```python\n(.*?)```", (SOURCE / "README.md").read_text(), re.S)
    (failed, attempted), _ = run_examples("\n".join(blocks), "README.md")
    assert failed == 0
    assert attempted >= 8


def test_help_shows_the_calls_and_their_keywords():
    for name, signature in (("turn", "turn(method, A1, Q1, K, Q2, *, per=100)"),
                            ("steer", "steer(A1, Q1, A2, Q2, K, *, per=100)"),
                            ("turn_many", "turn_many(methods, A1, Q1, K, Q2, *, per=100, toolfaces=True, texts=False)")):
        assert getattr(azturn, name).__doc__.startswith(signature)
    assert "FloatingPointError" in azturn.__doc__ and "'.' is" in azturn.__doc__

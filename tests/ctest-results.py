#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads what ctest wrote with --output-junit and prints how the checks of the
run's summary ended, a line each: check, outcome (passed, failed or skipped)
and why, separated by tabs, as scripts/lib.sh's summary_record takes them.

  ctest-results.py summary <junit file>
      each desktop of tst_desktop (offscreen included), the accessibility
      bus and each test of a mend's fault on a line of its own; the other
      tests together, as the unit and window tests
  ctest-results.py tally <junit file>...
      one file a run: for each test, in how many runs it failed
"""
import re
import sys
import xml.etree.ElementTree as ElementTree

OTHERS = "unit and window tests"


def check_of(test):
    """The summary's name for what a test checks."""
    if test == "tst_atspi":
        return "accessibility bus"
    if test == "tst_desktop":
        return "desktop offscreen"
    unmended = re.fullmatch(r"tst_desktop_(.+)_unmended_(.+)", test)
    if unmended:
        return f"mend's fault: {unmended.group(2)} on {unmended.group(1)}"
    unmended = re.fullmatch(r"tst_atspi_unmended_(.+)", test)
    if unmended:
        return f"mend's fault: {unmended.group(1)} over AT-SPI"
    unmended = re.fullmatch(r"(tst_.+)_unmended_(.+)", test)
    if unmended:
        return f"mend's fault: {unmended.group(2)} in {unmended.group(1)}"
    desktop = re.fullmatch(r"tst_desktop_(.+)", test)
    return f"desktop {desktop.group(1)}" if desktop else OTHERS


def results(junit):
    """(test, outcome, output) for each test in the file; the output of one
    that did not finish ends with how long it ran."""
    for case in ElementTree.parse(junit).getroot().iter("testcase"):
        output = case.findtext("system-out") or ""
        if case.find("failure") is not None or case.get("status") == "fail":
            outcome = "failed"
        elif case.find("skipped") is not None or case.get("status") in ("notrun", "disabled"):
            outcome = "skipped"
        else:
            outcome = "passed"
        if outcome == "failed" and not re.search(r"Totals:|FAIL|Received signal", output):
            output += f"\nended unfinished after {float(case.get('time', 0)):.0f} s"
        yield case.get("name"), outcome, output


def shorten(text, length=160):
    text = " ".join(text.split())
    return text if len(text) <= length else text[:length - 1] + "…"


def skip_reason(line):
    """What a line that says a skip gives as its reason."""
    line = re.sub(r"^SKIP\s*:\s*\w+::\w+\([^)]*\)\s*", "", line)
    return re.sub(r"^.*SKIPPED:\s*", "", line)


def why(outcome, output):
    """What the output says of a skip or a failure; for a pass, the parts of
    the test that were skipped."""
    lines = output.splitlines()
    if outcome == "skipped":
        # A script's "SKIPPED: why", a missing tool's "... not installed", or
        # Qt Test's "SKIP   : Class::function() why".
        said = [line for line in lines
                if "SKIPPED" in line or "not installed" in line or line.startswith("SKIP ")]
        return shorten(skip_reason(said[-1]) if said else "")
    if outcome == "failed":
        # Qt Test's first failure and where it was, or the Python checks'.
        for line in lines:
            if line.startswith(("FAIL!", "FAIL ", "XPASS", "Received signal")):
                return shorten(line)
        return shorten(lines[-1] if lines else "")
    skips = [re.sub(r"^SKIP\s*:\s*\w+::", "", line) for line in lines if line.startswith("SKIP ")]
    return shorten("skipped in it: " + "; ".join(skips), 300) if skips else ""


def summary(junit):
    others = {"passed": 0, "failed": [], "skipped": []}
    for test, outcome, output in results(junit):
        check = check_of(test)
        if check != OTHERS:
            print(f"{check}\t{outcome}\t{why(outcome, output)}")
        elif outcome == "passed":
            others["passed"] += 1
        elif outcome == "failed":
            others["failed"].append(test)
        else:
            reason = why(outcome, output)
            others["skipped"].append(f"{test} ({reason})" if reason else test)
    skipped = f"skipped: {', '.join(others['skipped'])}" if others["skipped"] else ""
    if others["failed"]:
        print(f"{OTHERS}\tfailed\t{', '.join(others['failed'])}")
    elif others["passed"]:
        print(f"{OTHERS}\tpassed\t{others['passed']} tests{'; ' + skipped if skipped else ''}")
    elif skipped:
        print(f"{OTHERS}\tskipped\t{skipped}")


def tally(junits):
    runs = {}
    for junit in junits:
        for test, outcome, output in results(junit):
            runs.setdefault(test, []).append((outcome, why(outcome, output)))
    for test, outcomes in runs.items():
        failed = [reason for outcome, reason in outcomes if outcome == "failed"]
        skipped = [reason for outcome, reason in outcomes if outcome == "skipped"]
        check = check_of(test)
        name = f"repeated {test if check == OTHERS else check}"
        if failed:
            print(f"{name}\tfailed\t{len(failed)} of {len(outcomes)} runs failed, first: {failed[0]}")
        elif len(skipped) == len(outcomes):
            print(f"{name}\tskipped\t{skipped[0]}")
        else:
            note = f" ({len(skipped)} skipped: {skipped[0]})" if skipped else ""
            print(f"{name}\tpassed\t{len(outcomes) - len(skipped)} of {len(outcomes)} runs passed{note}")


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "summary":
        summary(sys.argv[2])
    elif len(sys.argv) >= 3 and sys.argv[1] == "tally":
        tally(sys.argv[2:])
    else:
        sys.exit(__doc__)

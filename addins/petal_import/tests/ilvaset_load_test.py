#!/usr/bin/env python3
"""Ilvaset installed in the real program, offscreen.

    ilvaset_load_test.py <driver> <program folder>

The registry folder is a copy of the program's, which holds Ilvaset's drop-ins. The add-in load
driver (addins/tests/addin_load_driver.cpp) starts the program's own entry, finds Ilvaset in the
Add-In Manager as active version 1.0 and chooses its entry under File > Import, which opens the
import dialog; the driver types a small petal file's path into it and starts the import. Checks:
the add-in manager loads it and registers its menu, the entry is there and enabled, the import
makes a new project from the approach "Rational", converts the file, lists the one object it
cannot convert and ends, all without an error box.
"""

import shutil
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests"))
from load_driver import finish, run_driver  # noqa: E402


def main() -> int:
    driver = Path(sys.argv[1]).resolve()
    program_dir = Path(sys.argv[2]).resolve()
    with tempfile.TemporaryDirectory(prefix="morvane-ilvaset-") as temp:
        model = Path(temp) / "shop.mdl"
        shutil.copyfile(Path(__file__).resolve().parent / "data" / "rose_every_kind.mdl", model)
        result, failures = run_driver(driver, program_dir, Path(temp), {
            "MORVANE_LOAD_ADDIN_DISPLAY_NAME": "Rational Rose 가져오기",
            "MORVANE_LOAD_ADDIN_ENTRY": "Rational Rose 모델(&R)...",
            "MORVANE_LOAD_ADDIN_FILE": str(model)})
    if result is None:
        return finish(["the program did not end"])
    if result.returncode != 0 and not failures:
        failures.append(f"exit {result.returncode}: {result.stderr[-3000:]}")
    log = result.stderr
    if 'Add-In "Ilvaset" 읽기를 완료했습니다.' not in log:
        failures.append(f"the add-in manager did not load Ilvaset: {log[-3000:]}")
    if 'Add-In "Ilvaset" 메뉴가 등록되었습니다.' not in log:
        failures.append(f"Ilvaset's menu was not registered: {log[-3000:]}")
    for expected in ("새 프로젝트가 생성되었습니다.", f"Rational Rose 파일 불러오기를 시작합니다. ({model})",
                     'Association 요소 "broken"을(를) 변환할 수 없습니다.',
                     "Rational Rose 파일 불러오기를 완료했습니다."):
        if expected not in log:
            failures.append(f"the import did not log {expected!r}: {log[-3000:]}")
    return finish(failures)


if __name__ == "__main__":
    sys.exit(main())

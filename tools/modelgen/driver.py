"""The command line every table driver shares:

    <driver> --check     validates the table and prints its totals
    <driver> --generate  writes the generated folder
    <driver> --verify    fails unless the generated folder holds exactly what the tables give
"""

from __future__ import annotations

import argparse
import sys
from pathlib import Path

from .files import compare_files, write_files
from .table import TableError


class Driver:
    """One table and its generated folder. A driver subclasses this and fills in the hooks:
    `read` (the table), `check` (its slips and totals), `emit` (file name -> text)."""

    description = "Generates C++ from a table."
    # The table and the folder written, when the command line names no other.
    default_table: Path
    default_output: Path
    # The first lines of every generated file (stale generated files are recognised by it).
    mark: str
    # The command that regenerates, named when --verify fails.
    regenerate_command: str

    def add_arguments(self, parser: argparse.ArgumentParser) -> None:
        """Options beyond --table and --output (side files, for instance)."""

    # The defaults of read and check: the reader class (its read() gives the table) and the
    # checker class (its run() gives the messages).
    reader_class: type | None = None
    checker_class: type | None = None

    def read(self, args: argparse.Namespace):
        """The table read from args.table; raises TableError."""
        return self.reader_class(args.table).read()

    def check(self, table, args: argparse.Namespace) -> tuple[list[str], object]:
        """(error messages, the checker) for a read table."""
        checker = self.checker_class(table)
        return checker.run(), checker

    def summary(self, checker) -> str:
        return checker.summary()

    def emit(self, table, checker, args: argparse.Namespace) -> dict[str, str]:
        """File name inside the output folder -> text; may raise TableError (side files)."""
        raise NotImplementedError

    def main(self, argv: list[str] | None = None) -> int:
        parser = argparse.ArgumentParser(description=self.description)
        parser.add_argument("--table", type=Path, default=self.default_table,
                            help="the table (default: %(default)s)")
        parser.add_argument("--output", type=Path, default=self.default_output,
                            help="the folder of the generated files (default: %(default)s)")
        self.add_arguments(parser)
        action = parser.add_mutually_exclusive_group(required=True)
        action.add_argument("--check", action="store_true",
                            help="validate the table and print its totals")
        action.add_argument("--generate", action="store_true",
                            help="write the generated files into the output folder")
        action.add_argument("--verify", action="store_true",
                            help="fail unless the output folder holds exactly what the tables give")
        args = parser.parse_args(argv)
        try:
            table = self.read(args)
        except TableError as error:
            print(f"error: {error}", file=sys.stderr)
            return 1
        errors, checker = self.check(table, args)
        for message in errors:
            print(f"error: {message}", file=sys.stderr)
        if errors:
            print(f"{len(errors)} error(s) in {args.table}", file=sys.stderr)
            return 1
        if args.check:
            print(f"{args.table}: OK")
            print(self.summary(checker))
            return 0
        try:
            files = self.emit(table, checker, args)
        except TableError as error:
            print(f"error: {error}", file=sys.stderr)
            return 1
        if args.generate:
            write_files(files, args.output, self.mark)
            print(f"{len(files)} files in {args.output}")
            return 0
        differences = compare_files(files, args.output)
        for difference in differences:
            print(f"error: {args.output / difference}", file=sys.stderr)
        if differences:
            print(f"regenerate with {self.regenerate_command}", file=sys.stderr)
            return 1
        print(f"{args.output}: {len(files)} files up to date")
        return 0

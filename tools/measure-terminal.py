#!/usr/bin/env python3
"""Measures meridex on a real terminal: a pseudo-terminal of 80 x 25 with
TERM=xterm-256color (change with --term), driven by a script of steps.

  measure-terminal.py bytes [STEP ...]
      Bytes the program writes to the terminal between the marks of the
      script. Without steps: from the start to the main menu, and from
      choosing entry 1 to the table menu.

  measure-terminal.py cpu [--seconds S] [STEP ...]
      CPU time (user + system, from /proc/PID/stat) the program uses in the S
      seconds (default 5) after the steps, as a share of one core. Without
      steps: waiting at the main menu's prompt.

Steps, run in order:
  wait:TEXT     wait (at most --timeout seconds) until TEXT has been written
                since the previous wait; escape sequences are skipped when
                matching, so TEXT is what the screen shows
  send:KEYS     type KEYS; \\r is Enter, \\e Escape, \\xNN any byte
  quiet:S       wait until the program has written nothing for S seconds
  sleep:S       wait S seconds, reading what the program writes
  mark:NAME     a point to count bytes from and to

Example, bytes for one third-edition page of 61 rows after the degree is
entered (the rows that scroll are 61 - 19 = 42):
  measure-terminal.py bytes 'wait:ENTER CHOICE' 'send:1\\r' 'wait:ENTER CHOICE' \\
      'send:1\\r' 'wait:DEG)' 'quiet:0.3' 'send:5\\r' mark:page 'wait:PRESS ENTER' \\
      'quiet:0.3' mark:end
"""

import argparse
import codecs
import fcntl
import os
import re
import select
import signal
import struct
import subprocess
import sys
import termios
import time

ESCAPES = re.compile(rb"\x1b\[[0-?]*[ -/]*[@-~]|\x1b\][^\x07\x1b]*(\x07|\x1b\\)|\x1b[()][0-9A-Za-z]|\x1b[=>78MDEcNO]")


def default_binary():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.join(here, "..", "build", "meridex")


class Run:
    """The program on a pseudo-terminal, with everything it wrote."""

    def __init__(self, binary, term, columns, rows):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        env = dict(os.environ, TERM=term, LC_ALL=os.environ.get("LC_ALL", "C.UTF-8"))

        def own_terminal():
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        self.process = subprocess.Popen(
            [binary], stdin=slave, stdout=slave, stderr=slave, env=env, preexec_fn=own_terminal, close_fds=True
        )
        os.close(slave)
        self.master = master
        self.output = bytearray()
        self.matched_to = 0  # where the next wait starts looking
        self.last_output = time.monotonic()

    def read(self, seconds):
        """Reads what comes within `seconds`; returns the bytes read."""
        got = b""
        end = time.monotonic() + seconds
        while True:
            left = end - time.monotonic()
            if left <= 0:
                return got
            ready, _, _ = select.select([self.master], [], [], left)
            if not ready:
                return got
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                chunk = b""
            if not chunk:
                time.sleep(left)
                return got
            self.output += chunk
            got += chunk
            self.last_output = time.monotonic()

    def wait_for(self, text, timeout):
        want = text.encode("utf-8")
        end = time.monotonic() + timeout
        while True:
            seen = bytes(self.output[self.matched_to:])
            for form in (seen, ESCAPES.sub(b"", seen)):
                if want in form:
                    self.matched_to = len(self.output)
                    return
            if time.monotonic() > end:
                sys.exit(f"measure-terminal: '{text}' did not appear within {timeout} s")
            self.read(0.05)

    def quiet(self, seconds, timeout):
        end = time.monotonic() + timeout
        while time.monotonic() - self.last_output < seconds:
            if time.monotonic() > end:
                sys.exit(f"measure-terminal: the program did not go quiet within {timeout} s")
            self.read(seconds)

    def send(self, keys):
        os.write(self.master, keys)

    def cpu_ticks(self):
        with open(f"/proc/{self.process.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        # utime and stime are the 14th and 15th fields; the text after the
        # name in parentheses starts with the 3rd.
        return int(fields[11]) + int(fields[12])

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=3)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        os.close(self.master)


def keys_of(text):
    return codecs.escape_decode(text.replace("\\e", "\\x1b").encode("utf-8"))[0]


def run_steps(run, steps, timeout, marks):
    for step in steps:
        kind, _, value = step.partition(":")
        if kind == "wait":
            run.wait_for(value, timeout)
        elif kind == "send":
            run.send(keys_of(value))
        elif kind == "quiet":
            run.quiet(float(value), timeout)
        elif kind == "sleep":
            run.read(float(value))
        elif kind == "mark":
            marks.append((value, len(run.output)))
        else:
            sys.exit(f"measure-terminal: unknown step '{step}'")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("what", choices=["bytes", "cpu"])
    parser.add_argument("steps", nargs="*")
    parser.add_argument("--binary", default=os.environ.get("MERIDEX_BINARY", default_binary()))
    parser.add_argument("--term", default="xterm-256color")
    parser.add_argument("--seconds", type=float, default=5.0)
    parser.add_argument("--timeout", type=float, default=30.0)
    parser.add_argument("--save", help="write everything the program wrote to this file")
    args = parser.parse_intermixed_args()

    steps = args.steps
    if not steps and args.what == "bytes":
        steps = ["mark:start", "wait:ENTER CHOICE", "quiet:0.3", "mark:main menu",
                 "send:1\\r", "wait:ENTER CHOICE", "quiet:0.3", "mark:table menu"]
    if not steps and args.what == "cpu":
        steps = ["wait:ENTER CHOICE", "quiet:0.3"]

    run = Run(args.binary, args.term, 80, 25)
    marks = []
    try:
        run_steps(run, steps, args.timeout, marks)
        if args.what == "bytes":
            for (start_name, start), (end_name, end) in zip(marks, marks[1:]):
                print(f"{start_name} -> {end_name}: {end - start} bytes")
        else:
            ticks_per_second = os.sysconf("SC_CLK_TCK")
            before = run.cpu_ticks()
            began = time.monotonic()
            run.read(args.seconds)
            elapsed = time.monotonic() - began
            used = (run.cpu_ticks() - before) / ticks_per_second
            print(f"cpu: {used:.2f} s in {elapsed:.1f} s = {100 * used / elapsed:.2f} % of one core"
                  f" (counted in steps of {1 / ticks_per_second:.2f} s)")
        if args.save:
            with open(args.save, "wb") as f:
                f.write(run.output)
    finally:
        run.stop()


if __name__ == "__main__":
    main()

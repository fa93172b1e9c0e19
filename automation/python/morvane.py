"""Scripting Morvane from Python (standard library only).

    import morvane
    app = morvane.connect()               # starts the program with -Automation when none runs
    project = app.GetProject()
    print(project.Name)
    app.EventPublisher.Subscribe(lambda kind: print("event", kind), morvane.EVK_ELEMENTS_ADDED)
    morvane.pump(app, 1.0)                # hear events caused by others while idle

Objects stand for the program's automation objects: properties read and write as attributes
(``element.Name``, ``element.Documentation = "..."``), methods are called
(``project.GetOwnedElementAt(0)``); the type library's description beside the program tells
which is which. A failing call raises MorvaneError with the program's code and message. A
subscriber is a callable taking the event kind (or an object with ``NotifyEvent``); it is called
while this client waits for an answer of the program, or in ``pump``. An exception a subscriber
raises is answered to the program as a failure and raised again once the call (or ``pump``)
during which the subscriber ran is over. While the change a subscriber hears of is still being
made (or undone, or redone), the program refuses the subscriber's calls that would change the
model or the project; reading is always possible. Each call tells the program which notification
it is made during (none outside subscribers), so a change the script's main flow asked for just
before a notification came waits for that change to be done instead of being refused.

A call with its arguments takes at most 16 MiB as UTF-8 (16 million ASCII characters, about 5.5
million Korean ones); a longer one raises MorvaneError naming the limit, having changed
nothing, and the connection stays. An answer takes 64 KiB less, so whatever a script has read it
can send back: one longer raises MorvaneError too.
"""

from __future__ import annotations

import itertools
import json
import os
import select
import socket
import subprocess
import time
import weakref

__all__ = ["connect", "pump", "Connection", "MorvaneError", "socket_path"]

DISPATCH_METHOD = 1
DISPATCH_PROPERTYGET = 2
DISPATCH_PROPERTYPUT = 4
E_FAIL = 0x80004005
HERE = os.path.dirname(os.path.abspath(__file__))


class MorvaneError(Exception):
    """A call the program refused: ``code`` is its HRESULT, ``description`` its message."""

    def __init__(self, code: int, description: str) -> None:
        super().__init__(f"0x{code & 0xFFFFFFFF:08X}: {description}")
        self.code = code & 0xFFFFFFFF
        self.description = description


def socket_path() -> str:
    runtime = os.environ.get("XDG_RUNTIME_DIR")
    folder = os.path.join(runtime, "morvane") if runtime else f"/tmp/morvane-{os.geteuid()}"
    return os.path.join(folder, "automation.sock")


def _type_library_file() -> str:
    return os.environ.get("MORVANE_TYPE_LIBRARY") or os.path.join(HERE, "morvane_type_library.json")


class TypeLibrary:
    """The members of each interface (its ancestors' included), by name in any letter case."""

    def __init__(self, path: str) -> None:
        with open(path, encoding="utf-8") as file:
            description = json.load(file)
        self.by_name = {i["name"]: i for i in description["interfaces"]}
        self.by_iid = {i["iid"].upper(): i for i in description["interfaces"]}
        self.enumerations = {name: value for e in description["enumerations"]
                             for name, value in e["literals"].items()}
        self._members: dict[str, dict[str, dict[str, int]]] = {}

    def members(self, iid: str) -> dict[str, dict[str, int]] | None:
        """name (lower case) -> {kind: dispid}; None for an interface the library lacks."""
        interface = self.by_iid.get((iid or "").upper())
        if interface is None:
            return None
        name = interface["name"]
        if name not in self._members:
            table: dict[str, dict[str, int]] = {}
            chain = []
            while interface is not None:
                chain.append(interface)
                interface = self.by_name.get(interface["parent"])
            for item in reversed(chain):
                for member in item["members"]:
                    table.setdefault(member["name"].lower(), {})[member["kind"]] = member["dispid"]
            self._members[name] = table
        return self._members[name]


class Connection:
    """One connection to the running program."""

    def __init__(self, sock: socket.socket, library: TypeLibrary) -> None:
        self._socket = sock
        self._input = bytearray()
        self._ids = itertools.count(1)
        self._sinks: dict[int, object] = {}
        self._sink_numbers: dict[int, int] = {}
        self._released: list[int] = []
        # The calls waiting for their answers, one inside another (a subscriber's calls nest in
        # the call during which it runs), and the answers that came while another one waited.
        self._awaited: set[int] = set()
        self._answers: dict[int, dict] = {}
        # The notifications being handled, the innermost last.
        self._handling: list[int] = []
        # The first exception a subscriber raised, kept for the outermost call or pump.
        self._failure: BaseException | None = None
        self.library = library
        # The program this client started, when it did.
        self.program: subprocess.Popen | None = None
        weakref.finalize(self, sock.close)

    def close(self) -> None:
        """Ends the connection: the program releases everything this client held."""
        self._socket.close()

    def application(self) -> "AutoObject":
        return self._wrap(self._call({"op": "create"}))

    def pump(self, seconds: float) -> None:
        """Serves notifications for that long."""
        deadline = time.monotonic() + seconds
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                return
            line = self._read_line(left)
            if line is None:
                return
            self._take(json.loads(line))
            self._raise_failure()

    # Requests.

    def _send(self, message: dict) -> None:
        self._write(_line(message))

    def _write(self, data: bytes) -> None:
        """Sends ``data`` whole, reading whenever the program takes no more: it answers every
        line (a release too) and stops reading a client that leaves about a mebibyte of answers
        unread, so a write that waited for it to read would wait for ever. What comes in is kept
        and handled once the lines are out; a notification handled halfway would write into
        them."""
        timeout = self._socket.gettimeout()
        self._socket.setblocking(False)
        try:
            left = memoryview(data)
            while left:
                try:
                    left = left[self._socket.send(left):]
                    continue
                except BlockingIOError:
                    pass
                readable, writable, _ = select.select([self._socket], [self._socket], [], timeout)
                if not readable and not writable:
                    raise TimeoutError("the program took nothing from this client in time")
                if readable:
                    self._read_available()
        finally:
            self._socket.settimeout(timeout)

    def _read_available(self) -> None:
        """Keeps what the program sent that can be read without waiting (the socket non-blocking)."""
        while True:
            try:
                chunk = self._socket.recv(65536)
            except BlockingIOError:
                return
            if not chunk:
                raise ConnectionError("the program closed the connection")
            self._input += chunk

    def _call(self, request: dict):
        # The releases go out with the request, in one write: a script that makes an object
        # per call then costs one message to the program per call, not two.
        during = self._handling[-1] if self._handling else 0
        # Swapped first: an object dropped while the lines are made is released with the next call.
        released, self._released = self._released, []
        lines = [_line({"id": next(self._ids), "during": during, "op": "release", "object": number})
                 for number in released]
        number = next(self._ids)
        lines.append(_line({"id": number, "during": during, **request}))
        self._write(b"".join(lines))
        self._awaited.add(number)
        try:
            while number not in self._answers:
                self._take(json.loads(self._read_line(None)))
        finally:
            self._awaited.discard(number)
        message = self._answers.pop(number)
        if "error" in message:
            raise _error_of(message)
        self._raise_failure()
        return message.get("result")

    def _raise_failure(self) -> None:
        if not self._awaited and self._failure is not None:
            failure, self._failure = self._failure, None
            raise failure

    def _read_line(self, timeout: float | None) -> bytes | None:
        """The next line; None when ``timeout`` seconds pass without one."""
        deadline = None if timeout is None else time.monotonic() + timeout
        # Only what came since is searched: a long answer comes in many pieces.
        searched = 0
        while (end := self._input.find(b"\n", searched)) < 0:
            searched = len(self._input)
            if deadline is not None:
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([self._socket], [], [], left)[0]:
                    return None
            chunk = self._socket.recv(65536)
            if not chunk:
                raise ConnectionError("the program closed the connection")
            self._input += chunk
        line = bytes(self._input[:end])
        del self._input[:end + 1]
        return line

    def _take(self, message: dict) -> None:
        """Handles a notification, or keeps an answer for the call that waits for it, which need
        not be the innermost one: a call sent before a notification came may be answered while
        the subscriber's call waits. Answers to releases are dropped."""
        if "notify" in message:
            self._dispatch(message)
        elif message.get("id") in self._awaited:
            self._answers[message["id"]] = message
        elif "error" in message and message.get("id") is None:
            raise _error_of(message)  # the program does not serve this connection

    def _dispatch(self, message: dict) -> None:
        sink = self._sinks.get(message["sink"])
        result = 0
        self._handling.append(message["notify"])
        try:
            if sink is not None:
                (sink.NotifyEvent if hasattr(sink, "NotifyEvent") else sink)(message["kind"])
        except Exception as failure:  # the program hears of it at once, the script afterwards
            result = E_FAIL
            if self._failure is None:
                self._failure = failure
        finally:
            self._handling.pop()
        self._send({"reply": message["notify"], "result": result})

    def _invoke(self, number: int, dispid: int, flags: int, args) -> object:
        return self._wrap(self._call({"op": "invoke", "object": number, "dispid": dispid, "flags": flags,
                                      "args": [self._encode(a) for a in args]}))

    def _invoke_name(self, number: int, name: str, flags: int, args) -> object:
        return self._wrap(self._call({"op": "invoke", "object": number, "name": name, "flags": flags,
                                      "args": [self._encode(a) for a in args]}))

    # Values.

    def _encode(self, value):
        if isinstance(value, AutoObject):
            return {"object": value._number}
        if isinstance(value, (list, tuple)):
            return [self._encode(v) for v in value]
        if callable(value) or hasattr(value, "NotifyEvent"):
            key = id(value)
            if key not in self._sink_numbers:
                self._sink_numbers[key] = len(self._sink_numbers) + 1
                self._sinks[self._sink_numbers[key]] = value
            return {"sink": self._sink_numbers[key]}
        return value

    def _wrap(self, value):
        if isinstance(value, dict) and "object" in value:
            return AutoObject(self, value["object"], value.get("iid", ""))
        if isinstance(value, list):
            return [self._wrap(v) for v in value]
        return value

    def _release(self, number: int) -> None:
        self._released.append(number)


def _line(message: dict) -> bytes:
    """A request as the program reads it: texts as UTF-8, which takes a Korean character in 3
    bytes where an escape takes 6, so what the program answers fits in a request again. The id
    and "during" go first: of a request longer than a line may hold, the program reads only the
    beginning, to answer its refusal to the call that waits for it. A text that is no Unicode (a
    lone surrogate) cannot be UTF-8 and goes escaped."""
    try:
        text = json.dumps(message, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
    except UnicodeEncodeError:
        text = json.dumps(message, separators=(",", ":")).encode("ascii")
    return text + b"\n"


def _error_of(message: dict) -> MorvaneError:
    error = message["error"]
    return MorvaneError(error["code"], error["description"])


class AutoObject:
    """A program object this client holds; released when it is no longer used."""

    def __init__(self, connection: Connection, number: int, iid: str) -> None:
        object.__setattr__(self, "_connection", connection)
        object.__setattr__(self, "_number", number)
        object.__setattr__(self, "_members", connection.library.members(iid))
        weakref.finalize(self, connection._release, number)

    def __getattr__(self, name: str):
        # The callables hold this object, so it is not released before they are called.
        connection, number, holder = self._connection, self._number, self
        member = (self._members or {}).get(name.lower())
        if member is None:
            if self._members is not None:
                raise AttributeError(name)
            # An object the library does not describe: everything is a call by name.
            return lambda *args: holder and connection._invoke_name(number, name, DISPATCH_METHOD, args)
        if "method" not in member and "get" in member:
            return connection._invoke(number, member["get"], DISPATCH_PROPERTYGET, ())
        dispid = member.get("method", member.get("get"))
        return lambda *args: holder and connection._invoke(number, dispid, DISPATCH_METHOD, args)

    def __setattr__(self, name: str, value) -> None:
        member = (self._members or {}).get(name.lower())
        if member is not None and "put" in member:
            self._connection._invoke(self._number, member["put"], DISPATCH_PROPERTYPUT, (value,))
        elif self._members is None:
            self._connection._invoke_name(self._number, name, DISPATCH_PROPERTYPUT, (value,))
        else:
            raise AttributeError(f"{name} cannot be written")


def connect(program: str | None = None, timeout: float = 30.0) -> AutoObject:
    """A new MorvaneApplication object of the running program; a program is started with
    -Automation when none runs (``program``, else MORVANE_PROGRAM, else ``morvane`` beside this
    module). The connection stays open while the object or anything reached from it lives."""
    path = socket_path()
    library = TypeLibrary(_type_library_file())
    sock = _connect(path)
    started = None
    if sock is None:
        executable = program or os.environ.get("MORVANE_PROGRAM") or os.path.join(HERE, "morvane")
        started = subprocess.Popen([executable, "-Automation"], stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, start_new_session=True)
        _STARTED.append(started)
        deadline = time.monotonic() + timeout
        while sock is None and time.monotonic() < deadline and started.poll() is None:
            time.sleep(0.1)
            sock = _connect(path)
        if sock is None:
            raise ConnectionError(f"no program answered on {path}")
    connection = Connection(sock, library)
    connection.program = started
    return connection.application()


# Programs this module started: they end by themselves once their last client has gone.
_STARTED: list[subprocess.Popen] = []



def pump(any_object: "AutoObject", seconds: float) -> None:
    """Serves the notifications of the connection the object came through for that long."""
    any_object._connection.pump(seconds)


def _connect(path: str) -> socket.socket | None:
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        sock.connect(path)
        return sock
    except OSError:
        sock.close()
        return None


def _export_enumerations() -> None:
    """EVK_ELEMENTS_ADDED, vkPublic ... as module constants, when the library can be read."""
    try:
        globals().update(TypeLibrary(_type_library_file()).enumerations)
    except OSError:
        pass


_export_enumerations()

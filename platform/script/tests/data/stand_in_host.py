#!/usr/bin/python3
"""A stand-in for the script host that says what the real one never would.

The runner starts it as it starts the host, with its end of the socket as descriptor 3; the
script's text names what it does: "add" calls Add(40, 2) on the first server and reports whether
the answer was 42, "unknown handle" calls an object it was never given, "too long" announces a
message larger than any the program takes, "unknown message" sends a kind of message there is
none of, "short call" a call cut short, "bad line" an end on line -1, "exit" ends without a word,
"silent" neither reads nor writes again.
"""

import socket
import struct
import sys
import time


def receive(sock, size):
    data = b""
    while len(data) < size:
        chunk = sock.recv(size - len(data))
        if not chunk:
            sys.exit(3)
        data += chunk
    return data


def receive_frame(sock):
    (length,) = struct.unpack("<I", receive(sock, 4))
    return receive(sock, length)


def frame(content):
    return struct.pack("<I", len(content)) + content


def text(value):
    return struct.pack("<I", len(value)) + value


class Reader:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, size):
        value = self.data[self.at:self.at + size]
        self.at += size
        return value

    def unpack(self, form):
        return struct.unpack(form, self.take(struct.calcsize(form)))[0]

    def text(self):
        return self.take(self.unpack("<I"))


def main():
    sock = socket.socket(fileno=3)
    start = Reader(receive_frame(sock))
    assert start.unpack("<B") == 1
    for _ in range(start.unpack("<I")):  # the type library's interfaces
        start.text()
        start.take(16)
        start.text()
        for _ in range(start.unpack("<I")):
            start.text()
            start.take(5)
            for _ in range(start.unpack("<I")):
                start.text()
            start.text()
    for _ in range(start.unpack("<I")):  # and enumerations
        start.text()
        for _ in range(start.unpack("<I")):
            start.text()
            start.unpack("<i")
    code = start.text().decode()
    start.text()  # the file name
    start.unpack("<Q")
    start.unpack("<Q")
    servers = []
    for _ in range(start.unpack("<I")):
        start.text()
        servers.append(start.unpack("<I"))
        start.text()

    call, result, done = 2, 3, 6
    long_value = 4
    if code == "add":
        args = bytes([long_value]) + struct.pack("<i", 40) + bytes([long_value]) + struct.pack("<i", 2)
        sock.sendall(frame(struct.pack("<BIiHBI", call, servers[0], 0x206, 1, 1, 2) + args))
        answer = Reader(receive_frame(sock))
        ok = answer.unpack("<B") == result and answer.unpack("<B") == 1 \
            and answer.unpack("<B") == long_value and answer.unpack("<i") == 42
        sock.sendall(frame(struct.pack("<BB", done, 1 if ok else 0) + text(b"wrong answer") + struct.pack("<i", 0)))
    elif code == "unknown handle":
        sock.sendall(frame(struct.pack("<BIiHBI", call, 99, 0x206, 1, 1, 0)))
    elif code == "too long":
        sock.sendall(struct.pack("<I", 0xFFFFFFF0) + b"x" * 64)
    elif code == "unknown message":
        sock.sendall(frame(bytes([9])))
    elif code == "short call":
        sock.sendall(frame(struct.pack("<BI", call, servers[0])))
    elif code == "bad line":
        sock.sendall(frame(struct.pack("<BB", done, 0) + text(b"x") + struct.pack("<i", -1)))
    elif code == "exit":
        sys.exit(0)
    elif code == "silent":
        time.sleep(3600)
    # Then waits for the program to end it, as the real host's report is its last word too.
    time.sleep(3600)


if __name__ == "__main__":
    main()

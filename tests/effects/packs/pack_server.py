#!/usr/bin/env python3
"""A small https server for the pack download tests (localhost only).

Usage: pack_server.py CERT KEY BODY_FILE
Prints the port on the first line, then serves until killed. Paths:
  /ok              the body with its length
  /once            302 to /ok
  /to-http         302 to http://127.0.0.1:<port>/ok
  /loop            302 to /loop
  /truncated       announces the whole body, sends half, closes
  /huge            Content-Length 2^40, a few bytes, closes
  /overlong        announces and sends the body plus 100 bytes
  /nolength        the body plus 100 bytes without Content-Length
  /slow            one byte a second
  /trickle         announces a mebibyte, sends a byte every 200 ms
  /gzip            256 MiB of zeros gzip-compressed (some 256 KiB) with
                   Content-Encoding gzip, whatever the request accepts
  /list?lm=VALUE   HEAD/GET with Last-Modified VALUE ("none": no header)
  /packs/packlist.xml  a pack list naming BetaPack.zip (the body, with its
                   size and SHA-256) and DeltaPack.zip
  /packs/BetaPack.zip  the body
"""
import hashlib
import http.server
import socketserver
import ssl
import sys
import time
import urllib.parse
import zlib

CERT, KEY, BODY = sys.argv[1], sys.argv[2], open(sys.argv[3], "rb").read()
GZIP = []


def gzip_of_zeros():
    if not GZIP:
        z = zlib.compressobj(9, zlib.DEFLATED, 31)
        zeros = bytes(1 << 20)
        GZIP.append(b"".join(z.compress(zeros) for _ in range(256)) + z.flush())
    return GZIP[0]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def redirect(self, to):
        self.send_response(302)
        self.send_header("Location", to)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def body(self, data, length=None, close=False):
        self.send_response(200)
        if length is not None:
            self.send_header("Content-Length", str(length))
        if close or length is None:
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(data)
            self.wfile.flush()

    def do_HEAD(self):
        self.do_GET()

    def do_GET(self):
        url = urllib.parse.urlparse(self.path)
        path = url.path
        port = self.server.server_address[1]
        if path == "/ok":
            self.body(BODY, len(BODY))
        elif path == "/once":
            self.redirect("/ok")
        elif path == "/to-http":
            self.redirect("http://127.0.0.1:%d/ok" % port)
        elif path == "/loop":
            self.redirect("/loop")
        elif path == "/truncated":
            self.body(BODY[: len(BODY) // 2], len(BODY), close=True)
        elif path == "/huge":
            self.body(b"x" * 10, 1 << 40, close=True)
        elif path == "/overlong":
            self.body(BODY + b"y" * 100, len(BODY) + 100)
        elif path == "/nolength":
            self.body(BODY + b"y" * 100, None)
        elif path == "/slow":
            self.send_response(200)
            self.send_header("Content-Length", str(len(BODY)))
            self.end_headers()
            try:
                for i in range(len(BODY)):
                    self.wfile.write(BODY[i:i + 1])
                    self.wfile.flush()
                    time.sleep(1)
            except Exception:
                pass
            self.close_connection = True
        elif path == "/trickle":
            self.send_response(200)
            self.send_header("Content-Length", str(1 << 20))
            self.end_headers()
            try:
                for _ in range(1 << 20):
                    self.wfile.write(b"t")
                    self.wfile.flush()
                    time.sleep(0.2)
            except Exception:
                pass
            self.close_connection = True
        elif path == "/gzip":
            data = gzip_of_zeros()
            self.send_response(200)
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)
        elif path == "/packs/packlist.xml":
            text = ('<packs><pack fname="BetaPack.zip" desc="{{en|Beta}}" size="%d" sha256="%s"/>'
                    '<pack fname="DeltaPack.zip" desc="{{en|Delta}}"/></packs>'
                    % (len(BODY), hashlib.sha256(BODY).hexdigest())).encode("utf-8")
            self.body(text, len(text))
        elif path == "/packs/BetaPack.zip":
            self.body(BODY, len(BODY))
        elif path == "/list":
            q = urllib.parse.parse_qs(url.query)
            lm = q.get("lm", ["none"])[0]
            self.send_response(200)
            if lm != "none":
                self.send_header("Last-Modified", lm)
            self.send_header("Content-Length", str(len(BODY)))
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(BODY)
        else:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    server = Server(("127.0.0.1", 0), Handler)
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(CERT, KEY)
    server.socket = ctx.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()

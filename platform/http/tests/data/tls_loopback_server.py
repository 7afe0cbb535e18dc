#!/usr/bin/env python3
"""An https server on 127.0.0.1 for the client's tests: a self-signed certificate made for the
address 127.0.0.1 only. Prints its port, then answers each connection that completes the
handshake with "10.2\\n"; ends after COUNT connections or 5 s without one."""
import socket
import ssl
import sys

cert, key, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(4)
listener.settimeout(5)
print(listener.getsockname()[1], flush=True)
for _ in range(count):
    try:
        plain, _ = listener.accept()
    except OSError:
        break
    plain.settimeout(5)
    try:
        with context.wrap_socket(plain, server_side=True) as tls:
            request = b""
            while b"\r\n\r\n" not in request:
                chunk = tls.recv(4096)
                if not chunk:
                    break
                request += chunk
            tls.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\n10.2\n")
    except (OSError, ssl.SSLError):
        pass  # the client refused the certificate
    finally:
        plain.close()

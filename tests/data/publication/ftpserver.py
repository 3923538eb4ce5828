#!/usr/bin/python3
"""A local FTP server for the publication tests, on 127.0.0.1 and a free port.

Prints "PORT <n>" once listening, and writes one line per event to the log file: "CMD <command
line>" (a password as "PASS ****"), "CONNECT", "DISCONNECT", "STORED <virtual path>". Stops
when its standard input closes, so that it never outlives the test that started it.
"""
import argparse
import datetime
import ipaddress
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


LOG = None


def say(text):
    LOG.write(text + "\n")
    LOG.flush()


def make_certificates(folder):
    """A CA, a server certificate it signs for 127.0.0.1, and a self-signed one nobody trusts."""
    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import ec
    from cryptography.x509.oid import NameOID

    now = datetime.datetime.utcnow()

    def name(common):
        return x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, common)])

    def write(path, key, cert):
        with open(path, "wb") as f:
            if key is not None:
                f.write(key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                          serialization.NoEncryption()))
            f.write(cert.public_bytes(serialization.Encoding.PEM))

    def certificate(subject, issuer, key, signer, ca):
        builder = (x509.CertificateBuilder().subject_name(subject).issuer_name(issuer)
                   .public_key(key.public_key()).serial_number(x509.random_serial_number())
                   .not_valid_before(now - datetime.timedelta(days=1))
                   .not_valid_after(now + datetime.timedelta(days=30))
                   .add_extension(x509.BasicConstraints(ca=ca, path_length=None), critical=True))
        if not ca:
            builder = builder.add_extension(
                x509.SubjectAlternativeName([x509.IPAddress(ipaddress.ip_address("127.0.0.1"))]), critical=False)
        return builder.sign(signer, hashes.SHA256())

    ca_key = ec.generate_private_key(ec.SECP256R1())
    ca = certificate(name("Tarvisk Test CA"), name("Tarvisk Test CA"), ca_key, ca_key, True)
    server_key = ec.generate_private_key(ec.SECP256R1())
    server = certificate(name("127.0.0.1"), ca.subject, server_key, ca_key, False)
    rogue_key = ec.generate_private_key(ec.SECP256R1())
    rogue = certificate(name("Rogue Test Server"), name("Rogue Test Server"), rogue_key, rogue_key, False)
    write(os.path.join(folder, "ca.pem"), None, ca)
    write(os.path.join(folder, "server.pem"), server_key, server)
    write(os.path.join(folder, "rogue.pem"), rogue_key, rogue)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--user", default="user")
    parser.add_argument("--password", default="secret")
    parser.add_argument("--home", default="", help="virtual folder the login starts in (its PWD)")
    parser.add_argument("--tls", choices=["none", "offered", "required", "untrusted"], default="none")
    parser.add_argument("--certificates", default="", help="folder for ca.pem and the server's keys")
    parser.add_argument("--throttle", type=int, default=0, help="upload bytes per second")
    parser.add_argument("--stall", default="", help="a command never answered, or 'greeting'")
    parser.add_argument("--drop-login", action="store_true", help="close the connection on PASS")
    parser.add_argument("--idle", type=int, default=300, help="seconds before an idle connection is closed")
    parser.add_argument("--no-mlsd", action="store_true", help="a server without MLSD")
    args = parser.parse_args()
    global LOG
    LOG = open(args.log, "a", encoding="utf-8", errors="replace")

    base = FTPHandler
    if args.tls != "none":
        make_certificates(args.certificates)
        base = TLS_FTPHandler

    class Handler(base):
        def handle(self):
            if args.stall == "greeting":
                say("CONNECT")
                return
            super().handle()

        def on_connect(self):
            say("CONNECT")

        def on_disconnect(self):
            say("DISCONNECT")

        def on_login(self, username):
            if args.home:
                self.fs.cwd = args.home

        def on_file_received(self, file):
            say("STORED " + self.fs.fs2ftp(file))

        def pre_process_command(self, line, cmd, arg):
            say("CMD " + ("PASS ****" if cmd == "PASS" else line))
            if cmd == args.stall:
                return
            if cmd == "PASS" and args.drop_login:
                self.close()
                return
            if args.no_mlsd and cmd in ("MLSD", "MLST"):
                self.respond("500 Command \"%s\" not understood." % cmd)
                return
            super().pre_process_command(line, cmd, arg)

        def ftp_FEAT(self, line):
            if not args.no_mlsd:
                return super().ftp_FEAT(line)
            self.push("211-Features supported:\r\n EPRT\r\n EPSV\r\n SIZE\r\n211 End FEAT.\r\n")

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    Handler.authorizer = authorizer
    Handler.timeout = args.idle
    Handler.banner = "Tarvisk test server."
    Handler.permit_privileged_ports = False
    if args.tls != "none":
        cert = "rogue.pem" if args.tls == "untrusted" else "server.pem"
        Handler.certfile = os.path.join(args.certificates, cert)
        Handler.tls_control_required = args.tls in ("required", "untrusted")
        Handler.tls_data_required = args.tls in ("required", "untrusted")
        # The data connections resume the control connection's session, which needs a session
        # id context; pyftpdlib's TLS 1.3 data handshakes fail.
        from OpenSSL import SSL
        context = SSL.Context(SSL.TLS_SERVER_METHOD)
        context.set_options(SSL.OP_NO_SSLv2 | SSL.OP_NO_SSLv3 | SSL.OP_NO_TLSv1_3)
        context.use_certificate_chain_file(Handler.certfile)
        context.use_privatekey_file(Handler.certfile)
        context.set_session_id(b"tarvisk-test")
        Handler.ssl_context = context
    from pyftpdlib.handlers import DTPHandler, TLS_DTPHandler
    dtp_bases = []
    if args.tls != "none":
        dtp_bases.append(TLS_DTPHandler)
    if args.throttle:
        dtp_bases.append(ThrottledDTPHandler)
    if not dtp_bases:
        dtp_bases.append(DTPHandler)

    class DataHandler(*dtp_bases):
        read_limit = args.throttle or 0

        def readable(self):
            # A client may begin the data connection's handshake before it sends the transfer
            # command: pyftpdlib would take that for a closed connection.
            if getattr(self, "_ssl_accepting", False):
                return True
            if not self.receive and not self._initialized:
                return False
            return super().readable()

    Handler.dtp_handler = DataHandler

    import logging
    logging.basicConfig(level=logging.CRITICAL)
    server = FTPServer(("127.0.0.1", 0), Handler)
    sys.stdout.write("PORT %d\n" % server.socket.getsockname()[1])
    sys.stdout.flush()

    def watch_stdin():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    server.serve_forever(timeout=0.2, handle_exit=False)


if __name__ == "__main__":
    main()

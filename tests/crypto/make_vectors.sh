#!/usr/bin/env bash
# Prints the known-answer vectors of encryption_test.cpp, made outside the project:
# the key by `openssl kdf` (PBKDF2-HMAC-SHA1), checked against a PBKDF2 written out
# below in Python over plain SHA-1, and the cipher text by `openssl enc -nopad` over
# the zero-padded UTF-8 bytes, Base64-encoded by coreutils' base64.
#
#   tests/crypto/make_vectors.sh 'HashKey' 'SaltKey' 'VIKey' HEX...
#
# Each HEX is a plain text's UTF-8 bytes; the script pads them with zero bytes to
# the next multiple of 16 and prints "hex -> base64".
set -euo pipefail

hashKey=$1 saltKey=$2 viKey=$3
shift 3

key=$(openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt "pass:$hashKey" -kdfopt "salt:$saltKey" \
  -kdfopt iter:1000 PBKDF2 | tr -d ':\n' | tr 'A-F' 'a-f')

python3 - "$hashKey" "$saltKey" "$key" <<'PY'
import hashlib, sys

def hmac_sha1(key, msg):
    key = (hashlib.sha1(key).digest() if len(key) > 64 else key).ljust(64, b"\0")
    inner = hashlib.sha1(bytes(b ^ 0x36 for b in key) + msg).digest()
    return hashlib.sha1(bytes(b ^ 0x5C for b in key) + inner).digest()

def pbkdf2_sha1(password, salt, iterations, length):
    out, block = b"", 1
    while len(out) < length:
        u = hmac_sha1(password, salt + block.to_bytes(4, "big"))
        t = bytearray(u)
        for _ in range(iterations - 1):
            u = hmac_sha1(password, u)
            t = bytearray(a ^ b for a, b in zip(t, u))
        out, block = out + bytes(t), block + 1
    return out[:length]

password, salt, expected = sys.argv[1].encode(), sys.argv[2].encode(), sys.argv[3]
if pbkdf2_sha1(password, salt, 1000, 32).hex() != expected:
    sys.exit("openssl kdf and the Python PBKDF2 disagree")
PY

iv=$(printf '%s' "$viKey" | od -An -tx1 | tr -d ' \n')
echo "key $key"
echo "iv  $iv"
for hex in "$@"; do
  padded=$hex
  while [ $(( ${#padded} % 32 )) -ne 0 ]; do padded+=00; done
  cipher=$(python3 -c 'import sys; sys.stdout.buffer.write(bytes.fromhex(sys.argv[1]))' "$padded" | openssl enc -aes-256-cbc -nopad -K "$key" -iv "$iv" | base64 -w0)
  echo "${hex:-(empty)} -> ${cipher}"
done

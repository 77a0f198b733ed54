#!/usr/bin/env bash
# A private Firebird server on 127.0.0.1 for the server-mode tests, with its
# own root, security database and lock folder.
#   fbserver.sh start DIR   (writes DIR/port and DIR/clave)
#   fbserver.sh stop DIR
set -euo pipefail
accion=$1
dir=$2
PKG=$(dirname "$(readlink -f "$(dpkg -L firebird3.0-server-core | grep '/plugins/libEngine12.so$' | head -1)")")/..
PKG=$(readlink -f "$PKG")

parar() {
  if [ -f "$dir/pid" ]; then
    kill "$(cat "$dir/pid")" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$(cat "$dir/pid")" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$(cat "$dir/pid")" 2>/dev/null || true
    rm -f "$dir/pid"
  fi
}

if [ "$accion" = stop ]; then
  parar
  exit 0
fi

parar
rm -rf "$dir"
mkdir -p "$dir/root/intl" "$dir/lock" "$dir/data"
chmod 700 "$dir"
for f in plugins firebird.msg plugins.conf; do ln -s "$PKG/$f" "$dir/root/$f"; done
cp "$PKG/intl/libfbintl.so" "$dir/root/intl/"
cp -L "$PKG/intl/fbintl.conf" "$dir/root/intl/"
# A free port on the loopback.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
clave=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
cat > "$dir/root/firebird.conf" <<CONF
ServerMode = Super
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $dir/security3.fdb
AuthServer = Srp
UserManager = Srp
WireCrypt = Enabled
CONF
export FIREBIRD="$dir/root" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/lock"
isql-fb -q -user SYSDBA <<SQL
CREATE DATABASE '$dir/security3.fdb';
CREATE USER SYSDBA PASSWORD '$clave';
CREATE USER TESELA PASSWORD 'tesela';
COMMIT;
SQL
setsid /usr/sbin/firebird >"$dir/server.log" 2>&1 < /dev/null &
echo $! > "$dir/pid"
for _ in $(seq 100); do
  if python3 -c "import socket,sys; s=socket.socket(); s.settimeout(0.2); sys.exit(s.connect_ex(('127.0.0.1',$port)))"; then
    echo "$port" > "$dir/port"
    umask 077; echo "$clave" > "$dir/clave"
    exit 0
  fi
  sleep 0.1
done
echo "el servidor de Firebird no arrancó" >&2
cat "$dir/server.log" >&2
exit 1

#!/usr/bin/env bash
# Fails unless the library's dynamic symbol table defines exactly the 23 wq* functions.
set -euo pipefail
lib=${1:?usage: check_exports.sh <library>}
defined=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TDRBVW]$/ && $3 !~ /^(_end|_edata|__bss_start|_init|_fini)$/ {print $3}' | sort)
expected="wqCheckStartNextTask wqCleanup wqCreateId wqDeleteTask wqFtpDownloadFile wqFtpUploadFile
wqHttpDownloadData wqHttpDownloadFile wqHttpUploadFile wqInitialize wqPelkDownloadFile wqPelkSetAccount
wqPelkSetApi wqPelkSetAppid wqPelkUploadFile wqSetDefaultMaxRetry wqSetDefaultTimeout wqSetDownloadDirPath
wqSetProxy wqSetProxyUser wqSetWorkPath wqStartTask wqStopTask"
expected=$(echo $expected | tr ' ' '\n' | sort)
if [ "$defined" != "$expected" ]; then
  echo "exported symbols differ:" >&2
  diff <(echo "$expected") <(echo "$defined") >&2 || true
  exit 1
fi
echo "23 exported functions"

// libcurl's result codes 0 to 88 as the library's result codes and texts.
#include "transfer/qvft/qvft.h"
#include "transfer/qvft/qvft_curl_client.h"

namespace {

// One row of the table that ConvertCode reads by position. The row holds no code of its own, so
// its place in the array is the only link to libcurl's number: a row added or dropped in the
// middle shifts the meaning of all later ones by one. The NOT USED rows 10, 44, 46 and 50 hold
// such places. A further code can only go at the end, with the rows before it present and in
// libcurl's order.
struct CodeRow {
  // What the transfer methods hand back through Finish. Only row 0 holds 0, so a caller may test
  // for nonzero to see a failure, and a new row must keep to that. Several codes share a value: 6,
  // 7 and 28 all give 19, so the result alone does not tell a host that could not be resolved from
  // a time-out.
  uint32_t result;
  // Reaches GetLastText through Finish and can tell apart codes with the same result. It is a
  // literal that lives as long as the program, and no row holds a null, which ConvertCode relies
  // on when it assigns the text to a string. Some texts end in a blank, as in row 54, so an exact
  // comparison has to count it.
  const char* text;
};

// One row per libcurl code, in code order.
const CodeRow kCodeRows[] = {
    {0, "ok"},                                                                         // 0
    {10, "unsupport protocol"},                                                        // 1
    {7, "fail init"},                                                                  // 2
    {10, "url malformat"},                                                             // 3
    {10, "url malformat user"},                                                        // 4
    {19, "couldnot resolve propxy"},                                                   // 5
    {19, "couldnot resolve host"},                                                     // 6
    {19, "couldnot connect to server"},                                                // 7
    {19, "ftp weird server reply"},                                                    // 8
    {2, "a service was denied by the FTP server"},                                     // 9
    {1, "NOT USED"},                                                                   // 10
    {19, "ftp weird passowrd reply"},                                                  // 11
    {19, "ftp weird user reply"},                                                      // 12
    {19, "ftp weird pasv reply"},                                                      // 13
    {19, "ftp weird 227 format"},                                                      // 14
    {19, "cannot get host"},                                                           // 15
    {19, "cannot reconnect"},                                                          // 16
    {9, "couldnot set binary"},                                                        // 17
    {9, "partial file"},                                                               // 18
    {9, "couldnot ftr file"},                                                          // 19
    {12, "ftp write error"},                                                           // 20
    {12, "ftp quote error"},                                                           // 21
    {19, "http fturn error"},                                                          // 22
    {12, "write error"},                                                               // 23
    {10, "malformat user"},                                                            // 24
    {19, "upload failed"},                                                             // 25
    {12, "open/read from file"},                                                       // 26
    {13, "out of memory"},                                                             // 27
    {19, "timeout time was reached"},                                                  // 28
    {9, "FTP command A failed"},                                                       // 29
    {9, "FTP PORT operation failed"},                                                  // 30
    {9, "the REST command failed"},                                                    // 31
    {9, "the SIZE command failed"},                                                    // 32
    {9, "RANGE command didn't work"},                                                  // 33
    {19, "http post error"},                                                           // 34
    {19, "wrong when connecting with SSL"},                                            // 35
    {19, "couldn't resume download"},                                                  // 36
    {9, "FTP couldnot read file"},                                                     // 37
    {19, "LDAP could not bind"},                                                       // 38
    {19, "LDAP search failed"},                                                        // 39
    {9, "library not found"},                                                          // 40
    {9, "functon not found"},                                                          // 41
    {5, "abort by callback"},                                                          // 42
    {10, "bad function argument"},                                                     // 43
    {21, "NOT USED"},                                                                  // 44
    {19, "CURLOPT_INTERFACE failed"},                                                  // 45
    {10, "NOT USED"},                                                                  // 46
    {9, "catch endless re-direct loops"},                                              // 47
    {10, "User specified an unknown telnet option"},                                   // 48
    {10, "Malformed telnet option"},                                                   // 49
    {21, "NOT USED"},                                                                  // 50
    {19, "SSL peer's certificate wasn't ok"},                                          // 51
    {19, "got nothing"},                                                               // 52
    {7, "SSL crypto engine not found"},                                                // 53
    {7, "can not set SSL crypto engine as default "},                                  // 54
    {19, "failed sending network data "},                                              // 55
    {19, "failure in receiving network data "},                                        // 56
    {12, "share is in use "},                                                          // 57
    {7, "problem with the local certificate "},                                        // 58
    {7, "couldn't use specified cipher "},                                             // 59
    {7, "problem with the CA cert (path?) "},                                          // 60
    {9, "Unrecognized transfer encoding "},                                            // 61
    {10, "Invalid LDAP URL "},                                                         // 62
    {9, "Maximum file size exceeded "},                                                // 63
    {9, "Requested FTP SSL level failed "},                                            // 64
    {9, "Sending the data requires a rewind that failed "},                            // 65
    {7, "failed to initialise ENGINE "},                                               // 66
    {2, "user, password or similar was not accepted and we failed to login "},         // 67
    {20, "file not found on server "},                                                 // 68
    {2, "permission problem on server "},                                              // 69
    {6, "out of disk space on server "},                                               // 70
    {9, "Illegal TFTP operation "},                                                    // 71
    {10, "Unknown transfer ID "},                                                      // 72
    {3, "File already exists "},                                                       // 73
    {10, "No such user "},                                                             // 74
    {9, "conversion failed "},                                                         // 75
    {10, "caller must register conversion callbacks using curl_easy_setopt options"},  // 76
    {7, "could not load CACERT file, missing or wrong format "},                       // 77
    {9, "remote file not found "},                                                     // 78
    {19, "error from the SSH layer"},                                                  // 79
    {9, "Failed to shut down the SSL connection"},                                     // 80
    {19, "socket is not ready for send/recv"},                                         // 81
    {7, "SSL could not load CRL file, missing or wrong format (Added in 7.19.0) "},    // 82
    {7, "SSL Issuer check failed"},                                                    // 83
    {9, "FTP a Pft command failed "},                                                  // 84
    {9, "mismatch of RTSP CSeq numbers "},                                             // 85
    {9, "mismatch of RTSP Session Ids "},                                              // 86
    {9, "unable to parse FTP file list "},                                             // 87
    {9, "chunk callback reported error "},                                             // 88
};

}  // namespace

// Works on the constant table alone and needs no object. Pass null for text when just the result
// matters; Finish calls it once for the text and once for the number. Two traces: a full disk
// makes fwrite come up short, libcurl reports 23, and row 23 gives 12 with "write error"; a 404 is
// turned into 22 by DoHttpGet, and row 22 gives 19.
uint32_t CCurlClient::ConvertCode(int code, std::string* text) {
  // Emptied before any return, so a code without a row does not leave the text of an earlier
  // transfer in the caller's string.
  if (text != nullptr) text->clear();
  // Success is settled before the range check and returns 0 whatever the result column of row 0
  // says; the text still comes from that row.
  if (code == 0) {
    if (text != nullptr) *text = kCodeRows[0].text;
    return 0;
  }
  // Counted from the array, so a row added at the end is accepted without a change here. The 89
  // rows make 0 to 88 the valid codes. The cast to int keeps the comparison below signed, like the
  // code itself.
  constexpr int kRows = static_cast<int>(sizeof(kCodeRows) / sizeof(kCodeRows[0]));
  // Must stand before code is used as an index, because a value outside the table would read
  // beyond the array. 88 is the last code with a row; 89 and -1 both end here. So does libcurl's
  // 90, a pinned key mismatch: the caller gets WQ_E_FAILED and an empty text, while GetLastCode
  // still has the 90 because Finish stores the raw code first.
  if (code < 0 || code >= kRows) return WQ_E_FAILED;  // newer codes, without a row
  if (text != nullptr) *text = kCodeRows[code].text;
  // The text above and this result come from the same row, so the pair matches when one call asks
  // for both.
  return kCodeRows[code].result;
}

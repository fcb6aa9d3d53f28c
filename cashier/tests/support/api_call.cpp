/*
 * Sends one blocking request to the loopback address and parses the reply body as JSON. libcurl
 * hands the body over in pieces, which Append joins in a string, and parsing starts only after the
 * transfer has ended. The HTTP status is not looked at, so an error reply that carries JSON is
 * returned like any other.
 */
#include "cashier/tests/support/api_call.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/writer.h>

#include <memory>

namespace cashier::tilltest {

namespace {

// Must return the full byte count; libcurl takes a smaller one as a write error and aborts the
// transfer.
size_t Append(char* data, size_t size, size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

}  // namespace

Json::Value ApiCall(int port, const std::string& pathAndQuery, const Json::Value* body,
                    const std::string* form) {
  std::string reply, sent;
  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    ADD_FAILURE() << "no curl handle";
    return Json::Value();
  }
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + pathAndQuery;
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 30L);
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &Append);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &reply);
  curl_slist* headers = nullptr;
  if (body != nullptr || form != nullptr) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    // When both are given, the JSON body wins. CURLOPT_POSTFIELDS keeps only the pointer, so the
    // text lives in a variable that outlasts the transfer.
    sent = body != nullptr ? Json::writeString(writer, *body) : *form;
    headers = curl_slist_append(headers, body != nullptr ? "Content-Type: application/json"
                                                         : "Content-Type: application/x-www-form-urlencoded");
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, sent.c_str());
  }
  const CURLcode code = curl_easy_perform(curl.get());
  if (headers != nullptr) curl_slist_free_all(headers);
  Json::Value json;
  std::string errors;
  Json::CharReaderBuilder reader;
  std::unique_ptr<Json::CharReader> parse(reader.newCharReader());
  // A failed transfer skips the parser, which leaves the value null.
  if (code != CURLE_OK || !parse->parse(reply.data(), reply.data() + reply.size(), &json, &errors))
    ADD_FAILURE() << "no reply from " << pathAndQuery << " (" << curl_easy_strerror(code) << "): " << reply;
  return json;
}

}  // namespace cashier::tilltest

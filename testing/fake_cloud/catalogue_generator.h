// Large generated catalogues for the fake cloud: products with attributes and
// options, categories naming them, answered page by page on the product and
// category list paths, with PNG bodies for the product images and the
// cloud's JSON error bodies.
#pragma once

#include <string>

namespace pelk::testing {

class FakeCloud;

struct CatalogueShape {
  int products = 100;
  int attributes = 3;         // per product
  int options = 3;            // per attribute
  int categories = 10;        // each lists the products i with i % categories == its index
  int pageSize = 100;         // items per page on both lists
  int fromDate = 1700000000;  // the mark the last page carries
  bool images = true;         // products carry an image address on this cloud
};

class CatalogueGenerator {
 public:
  // base: the cloud's address ("http://127.0.0.1:<port>"), used for image addresses.
  CatalogueGenerator(CatalogueShape shape, std::string base);

  std::string ProductGuid(int i) const;
  std::string ProductName(int i) const;
  std::string ImagePath() const { return "/img/product.png"; }
  // Product i as the cloud sends it (price 100 + i fen, stock i % 7).
  std::string ProductJson(int i) const;
  std::string CategoryJson(int c) const;
  int ProductPages() const;
  int CategoryPages() const;
  // Page n (from 1) of a list, with its envelope; the last page carries fromDate.
  std::string ProductPage(int page) const;
  std::string CategoryPage(int page) const;

  // Answers POST /product/list and POST /cat/list by the request's "page"
  // field, and GET of the image path with a PNG named after the "p" query.
  void Serve(FakeCloud& cloud) const;

 private:
  std::string Page(int page, int total, const std::string& key, const std::string& items) const;

  CatalogueShape shape_;
  std::string base_;
};

// A valid 1x1 PNG.
const std::string& TinyPng();
// The cloud's answer to a failed call: {"errCode":code,"errMsg":message}.
std::string CloudErrorBody(int code, const std::string& message);

}  // namespace pelk::testing

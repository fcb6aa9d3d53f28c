// Writes the check refuses (each line marked "refused") and look-alikes it
// lets pass (marked "allowed").
void Writes(COrder& order, COrderProduct& line, CPayment& payment, CDelivery& delivery, Env& env) {
  CDataManager* data = CDataManager::GetInstance();
  CDataManager& rows = *CDataManager::GetInstance();
  auto* dm = CDataManager::GetInstance();
  data->SetOrderProduct(line);                          // refused
  rows.AddPayment(payment);                             // refused
  dm->DeleteDelivery(delivery);                         // refused
  CDataManager::GetInstance()->SetOrderEx(order, nullptr, 1);  // refused
  env.Data().AddOrder(order);                           // refused
  data->UpdateOrderProducts(query, order);              // refused
  data->ExecSQL(L"UPDATE pelkOrder SET oModify=1");     // refused
  data->ExecSQL(L"delete from pelkPayment where id=1");  // refused
  data->GetOrder(order);                                // allowed
  data->SetProduct(product);                            // allowed
  order.AddOrderProduct(line);                          // allowed
  orders->AddOrder(order, 1);                           // allowed
  book->BookPayment(order, payment, {});                // allowed
  data->ExecSQL(L"SELECT * FROM pelkOrder");            // allowed
  metadata->SetOrder(order);                            // allowed
}

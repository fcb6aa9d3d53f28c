void Book(COrder& order) { CDataManager::GetInstance()->SetOrderEx(order, nullptr, 1); }  // allowed

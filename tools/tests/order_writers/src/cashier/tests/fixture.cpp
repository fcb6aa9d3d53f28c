void Fill(COrder& order) { CDataManager::GetInstance()->AddOrderEx(order); }  // allowed
